#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SarvoRunner.h"
#include "controls/CZyButton.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/MessageBox.h"
#include "support/DocumentInput.h"
#include "support/ScratchDir.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace {

namespace fs = std::filesystem;
namespace headless = sarvo::headless;

CZyButton* Button(CZyXul2& root, const char* id) { return sarvo::test::Node<CZyButton>(root, id); }

using sarvo::test::ClickOn;

bool Bluish(COLORREF c) { return GetBValue(c) > GetRValue(c) + 60; }
bool Greyish(COLORREF c) { return std::abs(GetBValue(c) - GetRValue(c)) < 30 && GetGValue(c) < 120; }

// Runs a copy of the built showcase, so that nothing the run writes reaches
// the build tree or another test.
TEST(Showcase, ClickSkinLanguageAndCloseEndToEnd)
{
    sarvo::test::ScratchDir scratch;
    const fs::path app = fs::path(scratch.path()) / "showcase";
    fs::copy(SARVO_SHOWCASE_BUILD_DIR, app, fs::copy_options::recursive);

    sarvo::run::Options options;
    options.target = app.string();
    options.backend = "headless";
    sarvo::run::Runner runner(options);
    bool ran = false;
    runner.SetWhileShown([&](CZyXul2& root, CZyWindow& main) {
        ran = true;
        const HWND handle = main.GetSafeHwnd();
        // Whatever fails on the way, the window goes so the run can end.
        struct CloseAtEnd {
            HWND hwnd;
            ~CloseAtEnd()
            {
                if (::IsWindow(hwnd))
                    ::PostMessage(hwnd, WM_CLOSE, 0, 0);
            }
        } closeAtEnd{handle};
        EXPECT_TRUE(headless::IsShownOnDisplay(main.GetSafeHwnd()));
        CZyButton* status = Button(root, "status");
        CZyButton* hello = Button(root, "hello");
        CZyButton* light = Button(root, "skinLight");
        CZyButton* dark = Button(root, "skinDark");
        CZyButton* german = Button(root, "langGerman");
        CZyButton* quit = Button(root, "quit");
        ASSERT_TRUE(status && hello && light && dark && german && quit);
        ASSERT_TRUE(hello->HasWindow());
        EXPECT_EQ(status->caption, "Ready. Try the buttons, the skins and the languages.");

        // A click runs the script handler, which writes the status line.
        ClickOn(*hello);
        ClickOn(*hello);
        EXPECT_EQ(status->caption, "Hello from the script! Clicks so far: 2");

        // The skin switch repaints the buttons from the other skin's strips.
        COLORREF before = headless::Pixel(light->GetSafeHwnd(), 8, 16);
        EXPECT_TRUE(Bluish(before)) << std::hex << before;
        ClickOn(*dark);
        COLORREF after = headless::Pixel(light->GetSafeHwnd(), 8, 16);
        EXPECT_TRUE(Greyish(after)) << std::hex << after;
        EXPECT_EQ(status->caption, "Skin: dark graphite.");

        // The language switch re-texts the captions.
        ClickOn(*german);
        EXPECT_EQ(hello->caption, "Hallo sagen");
        EXPECT_EQ(quit->caption, "Beenden");
        EXPECT_EQ(status->caption, "Sprache: Deutsch.");
        CString title;
        main.GetWindowText(title);
        EXPECT_STREQ(title, "Sarvo-Schaufenster");

        // "Freigeben" wakes the disabled button, whose own click then runs.
        CZyButton* wake = Button(root, "wake");
        CZyButton* sleeper = Button(root, "sleeper");
        ASSERT_TRUE(wake && sleeper);
        EXPECT_FALSE(sleeper->IsWindowEnabled());
        ClickOn(*sleeper);
        EXPECT_EQ(status->caption, "Sprache: Deutsch.");
        ClickOn(*wake);
        EXPECT_TRUE(sleeper->IsWindowEnabled());
        EXPECT_EQ(wake->caption, "Sperren");
        ClickOn(*sleeper);
        EXPECT_EQ(status->caption, "Sie haben die geweckte Schaltfläche geklickt.");

        // The title bar drags the window: pressed beside the caption, moved, released.
        CRect placed;
        main.GetWindowRect(&placed);
        headless::Drag(placed.left + 520, placed.top + 22, placed.left + 560, placed.top + 52);
        CRect moved;
        main.GetWindowRect(&moved);
        EXPECT_EQ(moved.TopLeft(), CPoint(placed.left + 40, placed.top + 30));

        // "Pop-up" opens the second window just under itself; its OK hides it.
        CZyButton* pop = Button(root, "popBtn");
        CZyWindow* popup = dynamic_cast<CZyWindow*>(root.getRoot()->GetNode("popup"));
        ASSERT_TRUE(pop && popup);
        ClickOn(*pop);
        CRect under, opened;
        pop->GetWindowRect(&under);
        popup->GetWindowRect(&opened);
        EXPECT_TRUE(headless::IsShownOnDisplay(popup->GetSafeHwnd()));
        EXPECT_EQ(opened.TopLeft(), CPoint(under.left, under.bottom + 2));
        CZyButton* ok = Button(root, "popupClose");
        ASSERT_TRUE(ok);
        ClickOn(*ok);
        EXPECT_FALSE(headless::IsShownOnDisplay(popup->GetSafeHwnd()));

        // Quit closes the main window; the modal loop then ends.
        ClickOn(*quit);
        EXPECT_FALSE(::IsWindow(handle));
    });
    sarvo::ClearMessageBoxLog();
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_TRUE(ran);
    // No script error or other message box came up on the way.
    for (const sarvo::MessageBoxRecord& box : sarvo::MessageBoxLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
