#include "app/OSInfo.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <regex>

TEST(OSInfoTest, LinuxMatchesNoFamilyOfTheTable)
{
    OSInfo info;
    utsname uts{};
    ASSERT_EQ(uname(&uts), 0);
    EXPECT_EQ(info.GetFamilyCode(), OSInfo::FamilyOther);
    EXPECT_NE(info.GetFamilyCode(), OSInfo::FamilyNewest);
    EXPECT_EQ(info.GetName(), uts.sysname);
    EXPECT_EQ(info.GetDescription().rfind(std::string(uts.sysname) + " " + uts.release, 0), 0u);
    EXPECT_TRUE(std::regex_match(info.GetVersion(), std::regex(R"(\d+\.\d\d)"))) << info.GetVersion();
    EXPECT_EQ(std::stoi(info.GetVersion()), std::stoi(uts.release));
    EXPECT_TRUE(std::regex_match(info.GetServicePack(), std::regex(R"(Service Pack: \d+)")));
    EXPECT_TRUE(std::regex_match(info.GetBuild(), std::regex(R"(\d+)")));

    OSInfo copy;
    copy = info;
    EXPECT_EQ(copy.GetDescription(), info.GetDescription());
}
