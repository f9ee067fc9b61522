// Profile (language file) reader over arbitrary bytes: parsing, lookups of
// everything listed, and an edit that must read back after writing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sys/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    sarvo::ProfileFile file(text);
    for (const std::string& section : file.SectionNames())
        for (const std::string& key : file.KeyNames(section))
            if (!file.Find(section, key))
                __builtin_trap();

    // Writing out and reading in again gives the same text.
    const std::string written = file.Text();
    if (sarvo::ProfileFile(written).Text() != written)
        __builtin_trap();

    sarvo::ProfileFile edited(text);
    if (!edited.Set("fuzz", "key", "value") || !edited.Set("miss", "_K", ""))
        __builtin_trap();
    // Many at once: the last value of a key wins, lines that cannot be written are left out.
    edited.SetAll("miss", {{"_M1", ""}, {"bad=key", ""}, {"_m1", "v"}, {"_M2", ""}});
    const sarvo::ProfileFile reread(edited.Text());
    const std::string* value = reread.Find("FUZZ", "KEY");
    const std::string* miss = reread.Find("miss", "_k");
    if (!miss || !miss->empty())
        __builtin_trap();
    const std::string* m1 = reread.Find("miss", "_M1");
    const std::string* m2 = reread.Find("miss", "_M2");
    if (!m1 || *m1 != "v" || !m2 || !m2->empty())
        __builtin_trap();
    // An earlier "key" in an earlier [fuzz] section would be the one found.
    if (!value || (*value != "value" && !file.Find("fuzz", "key")))
        __builtin_trap();
    return 0;
}
