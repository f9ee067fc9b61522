#pragma once
// Shared set-up of the document tests: the library's services started once
// per process against a private preferences file, and a scratch application
// directory per test that every directory of the settings points into.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/LibraryServices.h"
#include "../support/ScratchDir.h"

namespace xultest {

// A scratch application directory: DIR holds the xul files, DIR/skin, DIR/lang, DIR/script.
class XulTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch = std::make_unique<sarvo::test::TempDir>("xul");
        dir = scratch->path();
        ASSERT_FALSE(dir.empty());
        ASSERT_NE(g_Setting, nullptr);
        sarvo::test::PointSettingsInto(dir.string());
    }
    void TearDown() override { scratch.reset(); }

    // Writes text to DIR/relative (making folders) and returns the full path.
    std::string Write(const std::string& relative, const std::string& text) { return scratch->Write(relative, text); }

    std::unique_ptr<sarvo::test::TempDir> scratch;
    std::filesystem::path dir;
};

}  // namespace xultest
