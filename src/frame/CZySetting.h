#pragma once
// Directory layout and current skin/language names, derived from the running
// executable's location at each InitSetting. Nothing here is persisted.

#include <string>

class CZySetting {
public:
    CZySetting();

    // Resets every member to its start value from the executable's path.
    void InitSetting();

    std::string getExePath() { return exeDir; }
    std::string& getSkinPath() { return skinPath; }
    std::string& getLanguagePath() { return languagePath; }
    std::string& getHelpPath() { return helpPath; }
    std::string& getProfilePath() { return profilePath; }
    std::string& getScriptPath() { return scriptPath; }
    std::string& getXulPath() { return xulPath; }
    std::string& getTempDir() { return tempDir; }
    std::string& getSkinName() { return skinName; }
    std::string& getLanguageName() { return languageName; }

    // Stored unchanged, even empty or naming nothing that exists.
    bool setSkinName(std::string name);
    bool setLanguageName(std::string name);

    std::string exeDir;
    std::string moduleFileName;
    std::string skinPath;
    std::string languagePath;
    std::string helpPath;
    std::string profilePath;
    std::string scriptPath;
    std::string xulPath;
    std::string tempDir;
    std::string skinName;
    std::string languageName;
    bool reloadSkinImages = false;
    bool skinnedDraw = false;
};
