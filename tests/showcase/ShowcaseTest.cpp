#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SarvoRunner.h"
#include "controls/CDropWnd.h"
#include "controls/CZyButton.h"
#include "controls/CZyCombobox.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyGif.h"
#include "controls/CZyListCol.h"
#include "controls/CZyListCtrl.h"
#include "controls/CZyListCtrl_ImageView.h"
#include "controls/CZyMenu.h"
#include "controls/CZyMenuBar.h"
#include "controls/CZyProgress.h"
#include "controls/CZySlideCtrl.h"
#include "controls/CZyStatic.h"
#include "controls/CZyTabCtrl.h"
#include "controls/CZyTabItem.h"
#include "controls/CZyWebWnd.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/controls/NativeWebView.h"
#include "platform/core/WinApi.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/SystemMetrics.h"
#include "support/DocumentInput.h"
#include "support/ScratchDir.h"
#include "window/CZyWindow.h"
#include "../support/MenuSteps.h"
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
    COLORREF tone;  // its checked half, the spinner's lit dot, the bars' done part and the thumb
};
constexpr SkinLook kLight{"default", RGB(0xff, 0xff, 0xff), RGB(0x2a, 0x72, 0xd6)};
constexpr SkinLook kDark{"dark", RGB(0x1f, 0x22, 0x26), RGB(0xff, 0xa0, 0x4d)};

// The tab control holding widget w, null when none does.
CZyTabCtrl* TabsOf(CZyWidget* w)
{
    for (; w; w = w->parent)
        if (auto* tabs = dynamic_cast<CZyTabCtrl*>(w))
            return tabs;
    return nullptr;
}

// A left press on tab i, as the pointer would give it.
void ClickTab(CZyTabCtrl& tabs, int i)
{
    RECT r;
    ASSERT_TRUE(tabs.GetItemRect(i, &r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    tabs.ClientToScreen(&p);
    headless::MouseMove(p.x, p.y);
    headless::Click(p.x, p.y);
}

// Which of the tab control's pages show: "10" for the first alone.
std::string ShownPages(CZyTabCtrl& tabs)
{
    std::string shown;
    for (CZyTabItem* page : tabs.Pages())
        shown += ::IsWindowVisible(page->GetSafeHwnd()) ? '1' : '0';
    return shown;
}

std::string TabLabel(CZyTabCtrl& tabs, int i)
{
    char buffer[64] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    return tabs.GetItem(i, &item) ? buffer : "<none>";
}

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
        CZyTabCtrl* tabs = TabsOf(spinner);
        ASSERT_TRUE(open && close && status && dark && german && choices && animate && yellow && mint && spinner &&
                    gradient && fitted && tabs);
        // The choices and the picture on the first page, the texts on the second.
        ASSERT_EQ(tabs->Pages().size(), 2u);
        EXPECT_EQ(TabsOf(animate), tabs);
        EXPECT_EQ(TabsOf(gradient), tabs);
        EXPECT_EQ(TabsOf(fitted), tabs);
        EXPECT_EQ(TabLabel(*tabs, 0), "Choices");
        EXPECT_EQ(TabLabel(*tabs, 1), "Texts");
        EXPECT_FALSE(headless::IsShownOnDisplay(choices->GetSafeHwnd()));
        ClickOn(*open);
        ASSERT_TRUE(headless::IsShownOnDisplay(choices->GetSafeHwnd()));
        CString title;
        choices->GetWindowText(title);
        EXPECT_STREQ(title, "Choices and texts");
        EXPECT_EQ(tabs->GetCurSel(), 0);
        EXPECT_EQ(ShownPages(*tabs), "10");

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

            // The texts on their tab; the selected tab wears the strip's fourth band.
            RECT first, second;
            ASSERT_TRUE(tabs->GetItemRect(0, &first) && tabs->GetItemRect(1, &second));
            const HWND t = tabs->GetSafeHwnd();
            const COLORREF selectedFace = headless::Pixel(t, (first.left + first.right) / 2, first.bottom - 2);
            const COLORREF plainFace = headless::Pixel(t, (second.left + second.right) / 2, second.bottom - 2);
            EXPECT_NE(selectedFace, plainFace);
            ClickTab(*tabs, 1);
            EXPECT_EQ(tabs->GetCurSel(), 1);
            EXPECT_EQ(ShownPages(*tabs), "01");
            EXPECT_FALSE(::IsWindowVisible(spinner->GetSafeHwnd()));
            EXPECT_EQ(headless::Pixel(t, (second.left + second.right) / 2, second.bottom - 2), selectedFace);
            const HWND g = gradient->GetSafeHwnd();
            ExpectNear(headless::Pixel(g, 2, 0), RGB(255, 200, 87), "top row");
            ExpectNear(headless::Pixel(g, 2, gradient->height / 2), RGB(234, 133, 98), "middle row");
            ExpectNear(headless::Pixel(g, 2, gradient->height - 1), RGB(214, 66, 110), "foot row");
            ClickTab(*tabs, 0);
            EXPECT_EQ(ShownPages(*tabs), "10");
            EXPECT_TRUE(::IsWindowVisible(spinner->GetSafeHwnd()));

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
        ClickTab(*tabs, 1);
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
        EXPECT_EQ(TabLabel(*tabs, 0), "Auswahl");
        EXPECT_EQ(TabLabel(*tabs, 1), "Texte");
    });
}

// Lets the windows work (and worker threads' calls reach them) until done()
// holds or ten seconds have passed; says whether it held.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        headless::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(Showcase, PicturesWindowShowsTheGeneratedPhotographsWithTranslatedCaptions)
{
    RunShowcase([](CZyXul2& root, CZyWindow&) {
        CZyButton* choicesOpen = Button(root, "choicesBtn");
        CZyButton* open = Button(root, "picturesBtn");
        CZyButton* close = Button(root, "picturesClose");
        CZyButton* state = Button(root, "photoState");
        CZyButton* german = Button(root, "langGerman");
        auto* pictures = Node<CZyWindow>(root, "pictures");
        auto* photos = Node<CZyListCtrl_ImageView>(root, "photos");
        ASSERT_TRUE(choicesOpen && open && close && state && german && pictures && photos);
        EXPECT_EQ(photos->ItemCount(), 0) << "nothing is read before the window opens";
        ClickOn(*choicesOpen);
        ClickOn(*open);
        ASSERT_TRUE(headless::IsShownOnDisplay(pictures->GetSafeHwnd()));
        EXPECT_FALSE(headless::IsShownOnDisplay(Node<CZyWindow>(root, "choices")->GetSafeHwnd()));
        ASSERT_TRUE(PumpUntil([&] { return !photos->loading; }));
        ASSERT_EQ(photos->ItemCount(), 6);
        EXPECT_EQ(photos->Caption(0), "Dawn");
        EXPECT_EQ(photos->Caption(1), "Harbour");
        EXPECT_TRUE(photos->PicturePath(1).ends_with("/photos/harbour.PNG")) << photos->PicturePath(1);

        RECT r;
        ASSERT_TRUE(photos->GetItemRect(1, &r, LVIR_ICON));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(photos->GetSafeHwnd(), &p);
        headless::Click(p.x, p.y);
        headless::Pump();
        EXPECT_EQ(state->caption, "harbour.PNG");

        ClickOn(*close);
        EXPECT_FALSE(headless::IsShownOnDisplay(pictures->GetSafeHwnd()));
        ClickOn(*german);
        EXPECT_EQ(photos->Caption(0), "Morgengrauen");
        EXPECT_STREQ(photos->GetItemText(4, 0), "Sonnenuntergang");
    });
}

// Whether some pixel of column x of the window is the colour.
bool ColumnHas(HWND hwnd, int x, int height, COLORREF colour)
{
    for (int y = 0; y < height; ++y)
        if (headless::Pixel(hwnd, x, y) == colour)
            return true;
    return false;
}

// What a timer sees of the bars while a worker fills them: the positions
// strictly between empty and full, the status texts meanwhile.
struct BarSamples {
    CZyProgress* job;
    CZyButton* start;
    CZyStatic* state;
    std::vector<int> busy;
    std::vector<std::string> states;
    bool alwaysDisabled = true;
};
BarSamples* g_samples = nullptr;

void SampleBars(HWND, UINT, UINT_PTR, DWORD)
{
    BarSamples& s = *g_samples;
    const int pos = s.job->Position();
    if (pos <= 0 || pos >= 100 || (!s.busy.empty() && s.busy.back() == pos))
        return;
    s.busy.push_back(pos);
    s.states.push_back(s.state->text);
    s.alwaysDisabled = s.alwaysDisabled && !s.start->IsWindowEnabled();
}

TEST(Showcase, BarsWindowFillsFromAWorkerAndMarksTrimSpans)
{
    RunShowcase([](CZyXul2& root, CZyWindow&) {
        CZyButton* open = Button(root, "barsBtn");
        CZyButton* start = Button(root, "jobStart");
        CZyButton* jobState = Button(root, "jobState");
        CZyButton* markIn = Button(root, "markStart");
        CZyButton* markOut = Button(root, "markEnd");
        CZyButton* trimAt = Button(root, "trimAt");
        CZyButton* dark = Button(root, "skinDark");
        CZyButton* close = Button(root, "barsClose");
        auto* bars = Node<CZyWindow>(root, "bars");
        auto* job = Node<CZyProgress>(root, "job");
        auto* load = Node<CZyProgress>(root, "barsLoad");
        auto* trim = Node<CZySlideCtrl>(root, "trim");
        auto* state = Node<CZyStatic>(root, "barsState");
        auto* spans = Node<CZyStatic>(root, "barsSpans");
        ASSERT_TRUE(open && start && jobState && markIn && markOut && trimAt && dark && close && bars && job &&
                    load && trim && state && spans);
        EXPECT_FALSE(headless::IsShownOnDisplay(bars->GetSafeHwnd()));
        ClickOn(*open);
        ASSERT_TRUE(headless::IsShownOnDisplay(bars->GetSafeHwnd()));
        CString title;
        bars->GetWindowText(title);
        EXPECT_STREQ(title, "Progress and trims");
        EXPECT_EQ(state->text, "Idle");
        EXPECT_EQ(spans->text, "No trim spans yet.");

        // The status bar: the stretched last pane reaches to the bar's right end.
        auto* bar = Node<CWnd>(root, "barsStatus");
        ASSERT_TRUE(bar);
        CRect stateRect, loadRect, spansRect, barsRect, barRect;
        bar->GetWindowRect(&barRect);
        state->GetWindowRect(&stateRect);
        load->GetWindowRect(&loadRect);
        spans->GetWindowRect(&spansRect);
        bars->GetWindowRect(&barsRect);
        EXPECT_LT(stateRect.right, loadRect.left);
        EXPECT_LT(loadRect.right, spansRect.left);
        EXPECT_EQ(barRect.bottom, barsRect.bottom - 10) << "the bar is at the window's foot";
        EXPECT_GE(spansRect.right, barRect.right - 8);
        EXPECT_TRUE(barRect.PtInRect(stateRect.TopLeft()) && barRect.PtInRect(loadRect.BottomRight()));

        // The worker moves both bars step by step; a timer of this thread
        // samples them while the worker sleeps between its steps.
        BarSamples samples{job, start, state};
        g_samples = &samples;
        ASSERT_NE(::SetTimer(bars->GetSafeHwnd(), 77, 5, SampleBars), 0u);
        ClickOn(*start);
        ASSERT_TRUE(PumpUntil([&] { return job->Position() == 100 && start->IsWindowEnabled(); }))
            << "the worker did not finish";
        ::KillTimer(bars->GetSafeHwnd(), 77);
        g_samples = nullptr;
        EXPECT_GE(samples.busy.size(), 5u) << "the bar moved in steps, not at once";
        for (size_t i = 1; i < samples.busy.size(); ++i)
            EXPECT_LT(samples.busy[i - 1], samples.busy[i]);
        for (const std::string& text : samples.states)
            EXPECT_EQ(text, "Working");
        EXPECT_TRUE(samples.alwaysDisabled) << "Start stays disabled while the worker runs";
        EXPECT_EQ(load->Position(), 100);
        EXPECT_EQ(jobState->caption, "The worker is done.");
        EXPECT_EQ(state->text, "Idle");

        // The thumb dragged to the middle of the channel: the script writes its time.
        CRect slider;
        trim->GetWindowRect(&slider);
        CRect client;
        trim->GetClientRect(&client);
        const int edge = (slider.Width() - client.Width()) / 2;
        const int channel = client.Width() - 26;
        auto dragTo = [&](int fromClientX, int toClientX) {
            const int y = slider.top + edge + client.Height() / 2;
            headless::Drag(slider.left + edge + fromClientX, y, slider.left + edge + toClientX, y);
        };
        auto thumbX = [&](int pos) { return 13 + static_cast<int>(int64_t(pos) * channel / 4800000); };
        EXPECT_EQ(trim->Position(), 0);
        dragTo(thumbX(0), 13 + channel / 2);
        const int middle = trim->Position();
        EXPECT_EQ(middle, trim->PositionAt(13 + channel / 2, client.Height() / 2));
        EXPECT_NEAR(middle, 2400000, 4800000 / channel);
        const auto clock = [](int ms) {
            char s[16];
            std::snprintf(s, sizeof s, "%02d:%02d", ms / 60000, ms / 1000 % 60);
            return std::string(s);
        };
        EXPECT_EQ(trimAt->caption, clock(middle));
        EXPECT_EQ(trim->midText, clock(middle));

        // "Mark in" starts a span at the thumb, "Mark out" ends it; each writes its time there.
        ClickOn(*markIn);
        EXPECT_EQ(trim->spans, (std::vector<_trimspan>{{middle, 4800000}}));
        dragTo(thumbX(middle), 13 + channel * 3 / 4);
        const int later = trim->Position();
        EXPECT_GT(later, middle);
        EXPECT_EQ(trimAt->caption, clock(later));
        ClickOn(*markOut);
        EXPECT_EQ(trim->spans, (std::vector<_trimspan>{{middle, later}}));
        ASSERT_EQ(trim->posTexts.size(), 2u);
        EXPECT_EQ(trim->posTexts[0].position, middle);
        EXPECT_EQ(trim->posTexts[0].alignment, 2);
        EXPECT_EQ(trim->posTexts[0].text, clock(middle));
        EXPECT_EQ(trim->posTexts[1].position, later);
        EXPECT_EQ(trim->posTexts[1].alignment, 0);
        EXPECT_EQ(spans->text, "Kept: " + clock(middle) + "-" + clock(later));

        // In each skin the bars' done part and the thumb are the skin's tone.
        const SkinLook skins[] = {kLight, kDark};
        for (const SkinLook& skin : skins) {
            SCOPED_TRACE(skin.name);
            // The skin switch is in the main window, under this one.
            if (&skin == &skins[1]) {
                ClickOn(*close);
                ClickOn(*dark);
                ClickOn(*open);
            }
            EXPECT_EQ(headless::Pixel(job->GetSafeHwnd(), job->width - 8, job->height / 2), skin.tone);
            EXPECT_EQ(headless::Pixel(load->GetSafeHwnd(), 4, 4), skin.tone);
            const int left = edge + thumbX(later) - 5;
            EXPECT_TRUE(ColumnHas(trim->GetSafeHwnd(), left + 2, slider.Height(), skin.tone));
            EXPECT_FALSE(ColumnHas(trim->GetSafeHwnd(), left - 3, slider.Height(), skin.tone));
        }
        ClickOn(*close);
        EXPECT_FALSE(headless::IsShownOnDisplay(bars->GetSafeHwnd()));
    });
}

TEST(Showcase, TheCaptionsMenusSwitchSkinAndLanguageAndTheMenuButtonPopsASideBarMenu)
{
    RunShowcase([](CZyXul2& root, CZyWindow& main) {
        using sarvo::test::MenuSteps;
        auto* bar = Node<CZyMenuBar>(root, "menus");
        CZyButton* status = Button(root, "status");
        CZyButton* light = Button(root, "skinLight");
        CZyButton* menuButton = Button(root, "menuBtn");
        ASSERT_TRUE(bar && status && light && menuButton);
        ASSERT_EQ(bar->buttonCount, 3);
        auto buttonPoint = [bar](int index) {
            const RECT r = bar->ButtonOnScreen(index);
            return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        };
        auto key = [](UINT vk) { return [vk] { headless::KeyPress(vk); }; };

        // Skin menu: Down to "Dark", Enter.
        {
            sarvo::test::MenuStepTimer timer;
            MenuSteps() = {sarvo::test::AwaitMenu, key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)};
            POINT p = buttonPoint(0);
            headless::Click(p.x, p.y);
            headless::Pump();
        }
        EXPECT_EQ(status->caption, "Skin: dark graphite.");
        EXPECT_TRUE(Greyish(headless::Pixel(light->GetSafeHwnd(), 8, 16)));
        if (const char* shots = std::getenv("SARVO_SHOTS_DIR"))
            headless::SavePng(main.GetSafeHwnd(), (std::string(shots) + "/showcase-menus.png").c_str());
        // Language menu, reached by moving the pointer from the Skin menu: "Deutsch".
        {
            sarvo::test::MenuStepTimer timer;
            MenuSteps() = {sarvo::test::AwaitMenu,
                           [&] {
                               POINT p = buttonPoint(1);
                               headless::MouseMove(p.x, p.y);
                           },
                           key(VK_DOWN),
                           key(VK_DOWN), key(VK_RETURN)};
            POINT p = buttonPoint(0);
            headless::Click(p.x, p.y);
            headless::Pump();
        }
        EXPECT_EQ(status->caption, "Sprache: Deutsch.");
        EXPECT_EQ(bar->GetButtonCount(), 3);

        // The menu button's menu: the side bar green at its top, the checked favourite.
        COLORREF barTop = 0;
        RECT popup{};
        {
            sarvo::test::MenuStepTimer timer;
            MenuSteps() = {sarvo::test::AwaitMenu, [&] {
                               ASSERT_FALSE(sarvo::test::MenuPopups().empty());
                               HWND open = sarvo::test::MenuPopups().back();
                               ::GetWindowRect(open, &popup);
                               barTop = headless::Pixel(open, 5, 5);
                           },
                           key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)};
            ClickOn(*menuButton);
            headless::Pump();
        }
        EXPECT_GT(GetGValue(barTop), 200) << std::hex << barTop;
        EXPECT_LT(GetBValue(barTop), 60) << std::hex << barTop;
        RECT button{};
        menuButton->GetWindowRect(&button);
        EXPECT_EQ(popup.top, button.bottom + 2) << "under the button";
        EXPECT_EQ(status->caption, "Zu den Favoriten hinzugef\xC3\xBCgt.") << "the second entry ran";

        // "Beenden", the last entry, closes the window from its handler: the
        // command comes after the menu loop has ended.
        const HWND top = main.GetSafeHwnd();
        {
            sarvo::test::MenuStepTimer timer;
            MenuSteps() = {sarvo::test::AwaitMenu, key(VK_UP), key(VK_RETURN)};
            ClickOn(*menuButton);
            headless::Pump();
        }
        EXPECT_FALSE(::IsWindow(top) && ::IsWindowVisible(top)) << "Quit from the menu closed the window";
    });
}

TEST(Showcase, WebWindowShowsThePageMadeFromItsTemplate)
{
    RunShowcase([](CZyXul2& root, CZyWindow&) {
        CZyButton* choices = Button(root, "choicesBtn");
        CZyButton* open = Button(root, "webBtn");
        auto* choicesWindow = Node<CZyWindow>(root, "choices");
        auto* web = Node<CZyWindow>(root, "web");
        auto* page = Node<CZyWebWnd>(root, "page");
        ASSERT_TRUE(choices && open && choicesWindow && web && page);
        ClickOn(*choices);
        ClickOn(*open);
        // Nothing may lie over the page where the wheel turns.
        choicesWindow->ShowWindow(SW_HIDE);
        ASSERT_TRUE(headless::IsShownOnDisplay(web->GetSafeHwnd()));

        std::FILE* f = std::fopen(page->Page().Path().c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::string text(1 << 16, '\0');
        text.resize(std::fread(text.data(), 1, text.size(), f));
        std::fclose(f);
        EXPECT_NE(text.find("<title>Sarvo Showcase</title>"), std::string::npos);
        EXPECT_NE(text.find("version " SARVO_PROJECT_VERSION "</span>"), std::string::npos) << "the version maps";
        EXPECT_NE(text.find("<a href=\"http://example.org\"> example.org </a>"), std::string::npos);

        // The banner (its style sheet and picture come from the application's directory).
        HWND view = page->browser.GetSafeHwnd();
        EXPECT_EQ(headless::Pixel(view, 300, 20), RGB(0x2d, 0x4f, 0x8a));
        RECT r;
        ::GetWindowRect(view, &r);
        headless::Wheel((r.left + r.right) / 2, (r.top + r.bottom) / 2, -WHEEL_DELTA);
        EXPECT_EQ(page->browser.View()->ScrollY(), 3 * sarvo::controls::NativeWebView::kLine);
    });
}

}  // namespace

namespace {

TEST(Showcase, ListsWindowShowsEveryColumnTypeFromGeneratedPictures)
{
    RunShowcase([](CZyXul2& root, CZyWindow&) {
        CZyButton* open = Button(root, "listsBtn");
        CZyButton* state = Button(root, "listsState");
        auto* lists = Node<CZyWindow>(root, "lists");
        auto* files = Node<CZyListCtrl>(root, "files");
        ASSERT_TRUE(open && state && lists && files);
        ClickOn(*open);
        ASSERT_TRUE(headless::IsShownOnDisplay(lists->GetSafeHwnd()));
        ASSERT_EQ(files->RowCount(), 5);
        ASSERT_EQ(files->ColumnCount(), 6);
        EXPECT_EQ(files->CellValue(0, 1), "true");
        EXPECT_EQ(files->CellValue(1, 2), "Picture") << "the choices come from the language file";
        EXPECT_EQ(files->CellValue(3, 5), files->CellValue(0, 5)) << "an empty picture is the default one";
        for (int c = 1; c < 6; ++c)
            EXPECT_NE(files->Column(c)->type, "") << c;
        // The skin's check box picture and the generated cell pictures load.
        EXPECT_TRUE(files->Column(1)->checkImage.IsValid());
        EXPECT_NE(files->Column(5)->CellPicture(files->CellValue(1, 5)), nullptr);

        // A click on a check box flips it and names the row's data.
        RECT cell = files->CellRect(1, 1);
        POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ::ClientToScreen(files->GetSafeHwnd(), &p);
        headless::Click(p.x, p.y);
        EXPECT_EQ(files->CellValue(1, 1), "true");
        EXPECT_EQ(state->caption, "holiday.png");
        ClickOn(*Button(root, "listsRemove"));
        EXPECT_EQ(files->RowCount(), 4);
        EXPECT_EQ(files->CellText(1, 0), "theme.ogg");
        ClickOn(*Button(root, "listsClose"));
        EXPECT_FALSE(headless::IsShownOnDisplay(lists->GetSafeHwnd()));
    });
}

}  // namespace
