/*
 * Derives the application's directories from the executable's path and sets the starting skin and
 * language. The constructor and any later reset run the same code, so a reset also drops names set
 * since.
 */
#include "frame/CZySetting.h"

#include "platform/sys/Path.h"
#include "platform/sys/Process.h"

CZySetting::CZySetting() { InitSetting(); }

void CZySetting::InitSetting()
{
    moduleFileName = sarvo::ExecutablePath();
    const auto slash = moduleFileName.rfind('/');
    // "/opt/app/run" gives "/opt/app"; a path without a slash leaves exeDir as it was.
    if (slash != std::string::npos)
        exeDir = moduleFileName.substr(0, slash);

    skinPath = sarvo::JoinPath(exeDir, "skin");
    languagePath = sarvo::JoinPath(exeDir, "lang");
    helpPath = sarvo::JoinPath(exeDir, "help");
    profilePath = sarvo::JoinPath(exeDir, "profile");
    scriptPath = sarvo::JoinPath(exeDir, "script");
    xulPath = exeDir;
    tempDir = sarvo::JoinPath(exeDir, "script");

    skinName = "default";
    languageName = "english";
    reloadSkinImages = true;
    skinnedDraw = true;
}

bool CZySetting::setSkinName(std::string name)
{
    skinName = std::move(name);
    return true;
}

bool CZySetting::setLanguageName(std::string name)
{
    languageName = std::move(name);
    return true;
}
