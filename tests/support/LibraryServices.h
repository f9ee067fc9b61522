#pragma once
// The library's services for tests that open documents: started once per
// test program on the headless display (or, for the display tests, on the
// backend the environment chooses) against a registry of its own, and a
// scratch application directory per test that the settings point into.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/sys/MessageBox.h"
#include "xul/CZyWidget.h"

#include "ScratchDir.h"

namespace sarvo::test {

class LibraryServices : public ::testing::Environment {
public:
    explicit LibraryServices(const char* tag, bool headless = true) : m_tag(tag), m_headless(headless) {}
    void SetUp() override
    {
        m_home = std::make_unique<ScratchDir>(m_tag);
        setenv("XDG_CONFIG_HOME", m_home->Path("config").c_str(), 1);
        if (m_headless)
            sarvo::headless::Install();
        InitSarvo();
    }
    void TearDown() override
    {
        DestorySarvo();
        m_home.reset();
    }

private:
    const char* m_tag;
    bool m_headless;
    std::unique_ptr<ScratchDir> m_home;
};

// Points every directory of the settings into dir, laid out as an installed
// application: the documents in dir itself, then dir/skin, dir/lang,
// dir/script (also the temporary files), dir/help and dir/profile. Language
// prefix and message boxes start afresh.
inline void PointSettingsInto(const std::string& dir)
{
    g_Setting->exeDir = dir;
    g_Setting->xulPath = dir;
    g_Setting->skinPath = dir + "/skin";
    g_Setting->languagePath = dir + "/lang";
    g_Setting->scriptPath = dir + "/script";
    g_Setting->tempDir = dir + "/script";
    g_Setting->helpPath = dir + "/help";
    g_Setting->profilePath = dir + "/profile";
    g_Language->directory = dir + "/lang";
    g_LanguagePrefix.clear();
    sarvo::SetMessageBoxPolicy({});
    sarvo::ClearMessageBoxLog();
}

}  // namespace sarvo::test
