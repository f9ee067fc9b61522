#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "SarvoRunner.h"
#include "controls/CDropWnd.h"
#include "controls/CZyButton.h"
#include "controls/CZyCombobox.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyGif.h"
#include "controls/CZyStatic.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/SystemMetrics.h"
#include "support/DocumentInput.h"
#include "support/ScratchDir.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace {

namespace fs = std::filesystem;
namespace headless = sarvo::headless;

using sarvo::test::ClickOn;
using sarvo::test::Node;

CZyButton* Button(CZyXul2& root, const char* id) { return Node<CZyButton>(root, id); }

// Opens a combo box by its drop button and clicks row k of its list.
void ChooseRow(CZyCombobox& combo, int k)
{
    const CRect b = combo.ButtonRect();
    POINT p{b.left + b.Width() / 2, b.top + b.Height() / 2};
    ::ClientToScreen(combo.GetSafeHwnd(), &p);
    headless::Click(p.x, p.y);
    ASSERT_TRUE(combo.IsDropped());
    CRect list;
    combo.DropDown()->List().GetWindowRect(&list);
    const int h = combo.RowHeight();
    headless::Click(list.left + 10, list.top + k * h + h / 2);
}

bool Bluish(COLORREF c) { return GetBValue(c) > GetRValue(c) + 60; }
bool Greyish(COLORREF c) { return std::abs(GetBValue(c) - GetRValue(c)) < 30 && GetGValue(c) < 120; }

// Runs a copy of the built showcase, so that nothing the run writes reaches
// the build tree or another test, with steps inside its main window's loop.
// Whatever fails on the way, the main window goes so that the run can end.
void RunShowcase(const sarvo::run::Runner::WhileShown& steps)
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
        struct CloseAtEnd {
            HWND hwnd;
            ~CloseAtEnd()
            {
                headless::UseManualClock(false);
                if (::IsWindow(hwnd))
                    ::PostMessage(hwnd, WM_CLOSE, 0, 0);
            }
        } closeAtEnd{main.GetSafeHwnd()};
        steps(root, main);
    });
    sarvo::ClearMessageBoxLog();
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_TRUE(ran);
    // No script error or other message box came up on the way.
    for (const sarvo::MessageBoxRecord& box : sarvo::MessageBoxLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST(Showcase, ClickSkinLanguageAndCloseEndToEnd)
{
    RunShowcase([](CZyXul2& root, CZyWindow& main) {
        const HWND handle = main.GetSafeHwnd();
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

        // The language field chooses by its items' data; the flavour field is editable.
        auto* langPick = Node<CZyCombobox>(root, "langPick");
        auto* flavour = Node<CZyCombobox>(root, "flavour");
        ASSERT_TRUE(langPick && flavour);
        ChooseRow(*langPick, 0);
        EXPECT_FALSE(langPick->IsDropped());
        EXPECT_EQ(hello->caption, "Say hello");
        EXPECT_EQ(status->caption, "Language: English.");
        EXPECT_EQ(langPick->FieldText(), "English");
        ChooseRow(*flavour, 2);
        EXPECT_EQ(status->caption, "Flavour: Cocoa");
        EXPECT_EQ(flavour->FieldText(), "Cocoa");

        // Quit closes the main window; the modal loop then ends.
        ClickOn(*quit);
        EXPECT_FALSE(::IsWindow(handle));
    });
}

// The generated spinner: twelve dots on a ring round the middle of a 56-pixel
// square, the lit one in the skin's tone, one place further each 100 ms.
int LitDot(CZyGif& spinner, COLORREF tone)
{
    int lit = -1;
    for (int i = 0; i < 12; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 6;
        const int x = static_cast<int>(std::lround(28 + 56 * 0.32 * std::cos(a)));
        const int y = static_cast<int>(std::lround(28 + 56 * 0.32 * std::sin(a)));
        if (headless::Pixel(spinner.GetSafeHwnd(), x, y) == tone)
            lit = lit < 0 ? i : 99;  // more than one: no frame of the spinner
    }
    return lit;
}

// Within a few steps of a gradient's banding.
void ExpectNear(COLORREF seen, COLORREF want, const char* what)
{
    const int tolerance = 10;
    EXPECT_TRUE(std::abs(GetRValue(seen) - GetRValue(want)) <= tolerance &&
                std::abs(GetGValue(seen) - GetGValue(want)) <= tolerance &&
                std::abs(GetBValue(seen) - GetBValue(want)) <= tolerance)
        << what << ": " << std::hex << seen << " is not near " << want;
}

struct SkinLook {
    const char* name;
    COLORREF box;   // inside the check box's unchecked half
    COLORREF tone;  // its checked half, and the spinner's lit dot
};
constexpr SkinLook kLight{"default", RGB(0xff, 0xff, 0xff), RGB(0x2a, 0x72, 0xd6)};
constexpr SkinLook kDark{"dark", RGB(0x1f, 0x22, 0x26), RGB(0xff, 0xa0, 0x4d)};

TEST(Showcase, ChoicesWindowPlaysPicksAndFollowsTheSkin)
{
    RunShowcase([](CZyXul2& root, CZyWindow&) {
        CZyButton* open = Button(root, "choicesBtn");
        CZyButton* close = Button(root, "choicesClose");
        CZyButton* status = Button(root, "status");
        CZyButton* dark = Button(root, "skinDark");
        CZyButton* german = Button(root, "langGerman");
        auto* choices = Node<CZyWindow>(root, "choices");
        auto* animate = Node<CZyCheckBox>(root, "animate");
        auto* yellow = Node<CZyCheckBox>(root, "yellow");
        auto* mint = Node<CZyCheckBox>(root, "mint");
        auto* spinner = Node<CZyGif>(root, "spinner");
        auto* gradient = Node<CZyStatic>(root, "gradient");
        auto* fitted = Node<CZyStatic>(root, "fitted");
        ASSERT_TRUE(open && close && status && dark && german && choices && animate && yellow && mint && spinner &&
                    gradient && fitted);
        EXPECT_FALSE(headless::IsShownOnDisplay(choices->GetSafeHwnd()));
        ClickOn(*open);
        ASSERT_TRUE(headless::IsShownOnDisplay(choices->GetSafeHwnd()));
        CString title;
        choices->GetWindowText(title);
        EXPECT_STREQ(title, "Choices and texts");

        // Nothing plays before the check box starts it: the picture's ground is the button face.
        EXPECT_EQ(headless::Pixel(spinner->GetSafeHwnd(), 28, 28), ::GetSysColor(COLOR_BTNFACE));
        headless::UseManualClock(true);

        // In each skin: the check box's halves, the spinner on the manual clock,
        // the gradient from its first colour at the top to its last at the foot.
        const SkinLook skins[] = {kLight, kDark};
        for (const SkinLook& skin : skins) {
            SCOPED_TRACE(skin.name);
            const HWND box = animate->GetSafeHwnd();
            EXPECT_EQ(headless::Pixel(box, 6, 14), skin.box);
            ClickOn(*animate);
            EXPECT_EQ(headless::Pixel(box, 6, 14), skin.tone);
            EXPECT_EQ(status->caption, "The animation plays.");
            EXPECT_EQ(LitDot(*spinner, skin.tone), 0);
            headless::AdvanceClock(100);
            EXPECT_EQ(LitDot(*spinner, skin.tone), 1);
            headless::AdvanceClock(1100);
            EXPECT_EQ(LitDot(*spinner, skin.tone), 0) << "after twelve frames it starts again";
            headless::AdvanceClock(300);
            ClickOn(*animate);
            EXPECT_EQ(headless::Pixel(box, 6, 14), skin.box);
            EXPECT_EQ(status->caption, "The animation stopped.");
            headless::AdvanceClock(500);
            EXPECT_EQ(LitDot(*spinner, skin.tone), 3) << "stopped where it was";

            const HWND g = gradient->GetSafeHwnd();
            ExpectNear(headless::Pixel(g, 2, 0), RGB(255, 200, 87), "top row");
            ExpectNear(headless::Pixel(g, 2, gradient->height / 2), RGB(234, 133, 98), "middle row");
            ExpectNear(headless::Pixel(g, 2, gradient->height - 1), RGB(214, 66, 110), "foot row");

            // The skin switch is in the main window, under this one: hide it
            // (while it plays), switch, open it again.
            if (&skin == &skins[0]) {
                ClickOn(*animate);
                ClickOn(*close);
                EXPECT_FALSE(headless::IsShownOnDisplay(choices->GetSafeHwnd()));
                EXPECT_FALSE(animate->GetCheckState()) << "closing stops the animation";
                ClickOn(*dark);
                ClickOn(*open);
                ASSERT_TRUE(headless::IsShownOnDisplay(choices->GetSafeHwnd()));
            }
        }

        // A radio click selects it alone; the group's handler recolours the
        // text sized to its content and writes the choice to the status line.
        EXPECT_TRUE(yellow->GetCheckState());
        ClickOn(*mint);
        EXPECT_TRUE(mint->GetCheckState());
        EXPECT_FALSE(yellow->GetCheckState());
        EXPECT_EQ(status->caption, "Highlight colour: Mint.");
        EXPECT_EQ(headless::Pixel(fitted->GetSafeHwnd(), 0, 0), RGB(170, 240, 210));

        // Its size follows the language's text.
        const int englishWidth = fitted->width;
        EXPECT_LT(englishWidth, 196);
        ClickOn(*close);
        ClickOn(*german);
        EXPECT_NE(fitted->width, englishWidth);
        choices->GetWindowText(title);
        EXPECT_STREQ(title, "Auswahl und Texte");
        EXPECT_EQ(animate->caption, "Animation abspielen");
    });
}

}  // namespace
