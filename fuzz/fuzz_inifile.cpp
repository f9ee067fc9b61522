// INI file reader over arbitrary bytes, read from a real file as scripts do.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CIniFile.h"

namespace {

// Makes one scratch file on the first call and hands out the same path from then on, so each input
// overwrites the one before.
const std::string& ScratchFile()
{
    static const std::string path = [] {
        // The name must be a writable array, because mkstemp puts the chosen characters into it.
        char name[] = "/tmp/sarvo-fuzz-ini-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CIniFile ini(ScratchFile());
    ini.ReadFile();
    for (int k = 0; k < ini.NumKeys(); ++k) {
        // A lookup gives the first match, so its index may be below k but not above it: for
        // sections a, b, a, the name at k = 2 is found at 0.
        if (ini.FindKey(ini.KeyName(k)) > k)
            __builtin_trap();
        for (int v = 0; v < ini.NumValues(k); ++v)
            if (ini.FindValue(k, ini.ValueName(k, v)) > v)
                __builtin_trap();
    }
    const std::string text = ini.Text();
    (void)text;
    return 0;
}
