#pragma once
// Set-up of the window tests: the library's services (with the script engine)
// started once per process against a private preferences store, the headless
// display, and per test a scratch application directory that the settings
// point into, from which a document is opened as an application opens it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/MessageBox.h"
#include "support/ScratchDir.h"
#include "window/CZyWindow.h"
#include "xul/CZyXul2.h"

#include "TestPictures.h"

namespace hl = sarvo::headless;

namespace wintest {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes text to DIR/relative (making folders) and returns the full path.
    std::string Write(const std::string& relative, const std::string& text);
    // A bitmap file in the current skin's folder.
    void WriteSkinImage(const std::string& name, int w, int h, const PixelFunction& colour);

    // Writes main.xul (the given windows, and main.js when script is not
    // empty), opens it with a document root, loads the skin "default" with
    // both flags and returns the main window (null without one).
    CZyWindow* Open(const std::string& windows, const std::string& script = "");
    // The window of the main document with that id.
    CZyWindow* WindowNamed(const std::string& id);
    // A widget of the main document by its id.
    CZyWidget* Node(const std::string& id);

    // Runs f from the message loop that is running then (a modal one, say).
    static void RunInsideLoop(std::function<void()> f);
    // Texts of the message boxes shown since the test began, joined by "|".
    static std::string Boxes();

    // Screen point of a client point of a window.
    static POINT At(HWND hwnd, int x, int y);
    static RECT WindowRect(HWND hwnd);

    std::unique_ptr<sarvo::test::TempDir> scratch;
    std::filesystem::path dir;
    std::unique_ptr<CZyXul2> root;
};

}  // namespace wintest
