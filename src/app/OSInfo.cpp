/*
 * Reads the kernel's uname record and turns it into the texts that the getters return.
 * Construction triggers the detection, and the numbers are cut from the release and version
 * strings one after another. If uname fails, placeholder texts are set and the description is left
 * as it was.
 */
#include "app/OSInfo.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string Printf(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// During construction this runs OSInfo's own DetectOS, even if a derived class overrides it.
OSInfo::OSInfo() { DetectOS(); }

OSInfo& OSInfo::operator=(const OSInfo& other)
{
    familyCode = other.familyCode;
    description = other.description;
    buildText = other.buildText;
    name = other.name;
    versionText = other.versionText;
    servicePackText = other.servicePackText;
    return *this;
}

void OSInfo::DetectOS()
{
    familyCode = FamilyOther;
    utsname uts{};
    if (uname(&uts) != 0) {
        name = "Failed in call to GetOSVersion";
        buildText = versionText = servicePackText = "unknown";
        return;
    }
    // The release reads "major.minor.patch-extra"; the build is the number
    // after '#' in the kernel's version text.
    char* rest = nullptr;
    // Each strtol leaves rest at the first character it did not use: "6.8.0-45" gives 6, 8 and 0.
    // A missing part counts as 0.
    const int major = static_cast<int>(std::strtol(uts.release, &rest, 10));
    const int minor = *rest == '.' ? static_cast<int>(std::strtol(rest + 1, &rest, 10)) : 0;
    const int patch = *rest == '.' ? static_cast<int>(std::strtol(rest + 1, &rest, 10)) : 0;
    const char* hash = uts.version[0] == '#' ? uts.version + 1 : uts.version;
    const int build = static_cast<int>(std::strtol(hash, nullptr, 10));

    name = uts.sysname;
    buildText = Printf("%d", build);
    // The minor number is padded to two digits, so 6 and 8 give "6.08".
    versionText = Printf("%d.", major) + Printf("%02d", minor);
    servicePackText = Printf("Service Pack: %d", patch);
    description = std::string(uts.sysname) + " " + uts.release + " " + uts.machine + " (Build " +
                  Printf("%d", build & 0xFFFF) + ")";
}
