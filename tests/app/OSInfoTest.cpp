/*
 * Compares what OSInfo reports on Linux with the answer of uname, then checks that assignment
 * carries the description over.
 */
#include "app/OSInfo.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>


TEST(OSInfoTest, LinuxMatchesNoFamilyOfTheTable)
{
    OSInfo info;
    utsname uts{};
    ASSERT_EQ(uname(&uts), 0);
    EXPECT_EQ(info.GetFamilyCode(), OSInfo::FamilyOther);
    EXPECT_NE(info.GetFamilyCode(), OSInfo::FamilyNewest);
    EXPECT_EQ(info.GetName(), uts.sysname);
    // rfind with position 0 finds a match only at the start, so this is a prefix test.
    EXPECT_EQ(info.GetDescription().rfind(std::string(uts.sysname) + " " + uts.release, 0), 0u);
    const std::string& version = info.GetVersion();
    const auto dot = version.find('.');
    ASSERT_NE(dot, std::string::npos) << version;
    EXPECT_EQ(version.size() - dot, 3u) << version;  // two-digit minor version
    // stoi stops at the first dot, so only the major versions are compared.
    EXPECT_EQ(std::stoi(info.GetVersion()), std::stoi(uts.release));
    EXPECT_EQ(info.GetServicePack().rfind("Service Pack: ", 0), 0u);
    EXPECT_EQ(info.GetBuild().find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(info.GetBuild().empty());

    OSInfo copy;
    copy = info;
    EXPECT_EQ(copy.GetDescription(), info.GetDescription());
}
