#pragma once
// The operating system the process runs on, determined once at construction
// from uname. Linux matches none of the platform families the skinned window
// knows, so its family code is FamilyOther.

#include <string>

class OSInfo {
public:
    enum { FamilyOther = -1, FamilyNewest = 8 };

    OSInfo();
    OSInfo(const OSInfo& other) = default;
    virtual ~OSInfo() = default;
    virtual OSInfo& operator=(const OSInfo& other);

    int GetFamilyCode() const { return familyCode; }
    const std::string& GetDescription() const { return description; }
    const std::string& GetBuild() const { return buildText; }
    const std::string& GetName() const { return name; }
    const std::string& GetVersion() const { return versionText; }
    const std::string& GetServicePack() const { return servicePackText; }

protected:
    // Fills the members; the constructor runs it.
    virtual void DetectOS();

    int familyCode = FamilyOther;
    std::string description;
    std::string buildText;
    std::string name;
    std::string versionText;
    std::string servicePackText;
};
