#pragma once
// Shared set-up of the document tests: the library's services started once
// per process against a private preferences file, and a scratch application
// directory per test that every directory of the settings points into.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/sys/MessageBox.h"
#include "xul/CZyWidget.h"

namespace xultest {

inline std::filesystem::path MakeScratchDir(const char* tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("sarvo-") + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

class ServicesEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        home = MakeScratchDir("services");
        setenv("SARVO_REGISTRY", (home / "registry.sqlite").c_str(), 1);
        InitSarvo();
    }
    void TearDown() override
    {
        DestorySarvo();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    std::filesystem::path home;
};

// A scratch application directory: DIR holds the xul files, DIR/skin, DIR/lang, DIR/script.
class XulTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = MakeScratchDir("xul");
        ASSERT_FALSE(dir.empty());
        ASSERT_NE(g_Setting, nullptr);
        const std::string d = dir.string();
        g_Setting->exeDir = d;
        g_Setting->xulPath = d;
        g_Setting->skinPath = d + "/skin";
        g_Setting->languagePath = d + "/lang";
        g_Setting->scriptPath = d + "/script";
        g_Setting->tempDir = d + "/script";
        g_Setting->helpPath = d + "/help";
        g_Setting->profilePath = d + "/profile";
        g_Language->directory = d + "/lang";
        g_LanguagePrefix.clear();
        sarvo::SetMessageBoxPolicy({});
        sarvo::ClearMessageBoxLog();
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Writes text to DIR/relative (making folders) and returns the full path.
    std::string Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::path p = dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    std::filesystem::path dir;
};

}  // namespace xultest
