/*
 * Hosts web windows in a real host window on the headless backend and checks them by pixels,
 * scroll offsets, window styles and files on disk. A test writes its pages into the scratch
 * directory, adds web windows to a HostWindow and then calls Show, which creates the controls and
 * pumps messages; only after that do the helpers read the inner view. Input goes in as screen
 * coordinates, so view positions pass through ScreenOf first. The tests share the scratch
 * directory and the name temp.html in it, which the fixture removes after each test.
 */
#include "controls/CZyWebWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/CZyWebWndItem.h"
#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/controls/NativeWebView.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CSurface.h"
#include "platform/sys/SystemMetrics.h"
#include "support/FakeOpener.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;
using sarvo::controls::NativeWebView;

// Pixels are compared for exact equality, so these values must match what the pages paint. kGreen,
// for example, is both rgb(0,200,0) in a style and 0xFF00C800 in WritePicture.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(0, 0, 128);
// Differs from kBlue in its last component (238 against 255), so link text and blue blocks are
// never mistaken for each other.
constexpr COLORREF kLinkBlue = RGB(0, 0, 0xee);
// A view with a vertical bar has this much less client width, hence the expected right edges of
// 200 - kBar.
const int kBar = ::GetSystemMetrics(SM_CXVSCROLL);

// The name may hold subdirectories, such as "pages/all.html"; the parent is created first because
// ofstream makes no directories. Binary mode keeps the text byte for byte, which the exact
// comparisons with ReadAll need.
std::string AppWrite(const std::string& name, const std::string& text)
{
    const std::string path = Scratch() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a window can read it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 20 x 10 picture in kGreen.
void WritePicture(const std::string& name)
{
    std::filesystem::create_directories(std::filesystem::path(Scratch() + "/" + name).parent_path());
    CSurface picture(20, 10);
    picture.Fill(0xFF00C800u);
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(picture.SavePng((Scratch() + "/" + name).c_str()));
}

class WebOnWindow : public ::testing::Test {
protected:
    // Frees the shared page name for the next test. Removing a symbolic link deletes the link and
    // not its target, and a name that is not there is no error.
    void TearDown() override { std::filesystem::remove(Scratch() + "/temp.html"); }

    static CZyWebWnd* AddWeb(HostWindow& host, Attributes attributes)
    {
        return host.Add<CZyWebWnd>(attributes);
    }
    // The parent pointer is set before the item is added, and the attributes are put in list order
    // after that. The calling order matters too: of two items with the same value, the later one
    // decides the replacement.
    static void AddMap(CZyWebWnd& web, Attributes attributes)
    {
        auto* item = new CZyWebWndItem;
        item->itemKind = 0;
        item->parent = &web;
        web.AddChild(item);
        for (const auto& [key, value] : attributes)
            item->Put(key, value);
    }
    // The window of the inner browser, a child of the CZyWebWnd's own window. Pixels, styles and
    // scroll positions are read here.
    static HWND View(CZyWebWnd& web) { return web.browser.GetSafeHwnd(); }
    // Dereferences without a check, so the view must already exist; the tests call this after
    // Show.
    static NativeWebView& State(CZyWebWnd& web) { return *web.browser.View(); }
    // Searches the client area only, so scroll bars are left out and the box is in view
    // coordinates.
    static RECT Ink(CZyWebWnd& web, COLORREF colour)
    {
        RECT r;
        ::GetClientRect(View(web), &r);
        return InkBox(View(web), r.right, r.bottom, colour);
    }
    // InkBox returns an empty rectangle when no pixel has the colour.
    static bool Shows(CZyWebWnd& web, COLORREF colour) { return !CRect(Ink(web, colour)).IsRectEmpty(); }
    // Pixels of the view that are not white.
    static int Marked(CZyWebWnd& web)
    {
        RECT r;
        ::GetClientRect(View(web), &r);
        int count = 0;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                count += PixelOf(View(web), x, y) != kWhite;
        return count;
    }
    // The simulated mouse takes screen coordinates, while Ink and the page layout give view
    // coordinates.
    static POINT ScreenOf(CZyWebWnd& web, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(View(web), &p);
        return p;
    }
};

// Covers the whole life of a template page: placeholders are replaced, the result is written to
// temp.html and shown, and the file goes away with the window. The template takes precedence over
// the link attribute, as the address shows.
TEST_F(WebOnWindow, TemplatePageIsMadeShownAndRemovedWithTheWindow)
{
    AppWrite("card.tmpl", "<body style=\"margin:0\">\n<div style=\"background:COLOUR;width:40px;height:30px\"></div>\n"
                          "<p>Hello NAME, see SITE</p>\nUNMAPPED\n");
    const std::string page = Scratch() + "/temp.html";
    {
        // The inner scope destroys the host before the last check, which expects the page to be
        // gone.
        HostWindow host;
        CZyWebWnd* web = AddWeb(host, {{"left", "10"}, {"top", "10"}, {"width", "300"}, {"height", "200"},
                                       {"template", "card.tmpl"}, {"link", "ignored.html"}});
        AddMap(*web, {{"value", "COLOUR"}, {"mapvalue", "red"}});
        AddMap(*web, {{"value", "NAME"}, {"mapvalue", "Ann"}});
        AddMap(*web, {{"value", "SITE"}, {"mapvalue", "h"}, {"type", "link"}});
        // Has no value to look for, so it must leave the page unchanged.
        AddMap(*web, {{"mapvalue", "never"}});
        // Repeats COLOUR; this later item wins, so the block comes out green and not red.
        AddMap(*web, {{"value", "COLOUR"}, {"mapvalue", "rgb(0,200,0)"}});
        host.Show();

        EXPECT_EQ(web->address, page);
        EXPECT_EQ(State(*web).Address(), page);
        EXPECT_EQ(ReadAll(page), "<body style=\"margin:0\">\n<div style=\"background:rgb(0,200,0);width:40px;"
                                 "height:30px\"></div>\n<p>Hello Ann, see <a href=\"http://h\"> h </a></p>\n"
                                 "UNMAPPED\n");
        EXPECT_EQ(CRect(Ink(*web, kGreen)), CRect(0, 0, 40, 30));
        EXPECT_TRUE(Shows(*web, kLinkBlue));
        EXPECT_EQ(web->curWidth, 300);
        EXPECT_EQ(web->curHeight, 200);
    }
    EXPECT_FALSE(std::filesystem::exists(page));
}

// An absent template is no failure: the page is empty and every pixel of the view stays white.
TEST_F(WebOnWindow, MissingTemplateShowsAnEmptyPage)
{
    HostWindow host;
    CZyWebWnd* web = AddWeb(host, {{"width", "120"}, {"height", "80"}, {"template", "absent.tmpl"}});
    host.Show();
    EXPECT_EQ(ReadAll(Scratch() + "/temp.html"), "");
    EXPECT_EQ(Marked(*web), 0);
}

TEST_F(WebOnWindow, PrivatePageWhenTheSharedNameIsTakenAndGoneAfter)
{
    const std::string victim = AppWrite("victim.txt", "keep");
    // Occupies the shared name with a link to another file. Writing the page through it would
    // overwrite victim.txt, which the last check rules out.
    std::filesystem::create_symlink(victim, Scratch() + "/temp.html");
    AppWrite("blue.tmpl", "<body style=\"margin:0\"><div style=\"background:blue;height:10px\"></div>"
                          "<img src=\"pic.png\"></body>");
    WritePicture("pic.png");
    std::string page;
    {
        HostWindow host;
        CZyWebWnd* web = AddWeb(host, {{"width", "100"}, {"height", "60"}, {"template", "blue.tmpl"}});
        host.Show();
        // Copied to the outer variable because the window is destroyed before the path is checked
        // again.
        page = web->Page().Path();
        EXPECT_NE(page, Scratch() + "/temp.html");
        EXPECT_TRUE(std::filesystem::exists(page));
        EXPECT_TRUE(Shows(*web, kBlue));
        // Relative addresses of the page are still the application's.
        EXPECT_EQ(CRect(Ink(*web, kGreen)).Size(), CSize(20, 10));
    }
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_EQ(ReadAll(victim), "keep");
}

// Both windows are alive at once, so a common page file would let one overwrite the other. Each
// colour must fill its whole 50 x 40 view.
TEST_F(WebOnWindow, TwoTemplateWindowsEachShowTheirOwnPage)
{
    AppWrite("one.tmpl", "<body style=\"margin:0;background:red\"></body>");
    AppWrite("two.tmpl", "<body style=\"margin:0;background:blue\"></body>");
    HostWindow host;
    CZyWebWnd* one = AddWeb(host, {{"width", "50"}, {"height", "40"}, {"template", "one.tmpl"}});
    CZyWebWnd* two = AddWeb(host, {{"left", "60"}, {"width", "50"}, {"height", "40"}, {"template", "two.tmpl"}});
    host.Show();
    EXPECT_NE(one->Page().Path(), two->Page().Path());
    EXPECT_EQ(CRect(Ink(*one, kRed)), CRect(0, 0, 50, 40));
    EXPECT_EQ(CRect(Ink(*two, kBlue)), CRect(0, 0, 50, 40));
}

// The blocks stack from the top without margins, so the expected boxes follow by adding heights:
// red takes rows 0 to 20, the blue box 4 + 20 + 4 = 28 rows up to 48, and the dashed box 2 + 20 +
// 2 = 24 rows up to 72.
TEST_F(WebOnWindow, LocalPageDrawsBlocksBordersListTableAndPicture)
{
    WritePicture("pages/pic.png");
    AppWrite("pages/all.html",
             "<html><head><link rel=\"stylesheet\" href=\"look.css\"></head><body>"
             "<div class=\"red\"></div>"
             "<div style=\"border:4px solid blue;width:60px;height:20px\"></div>"
             "<div style=\"border:2px dashed rgb(0,0,128);width:60px;height:20px\"></div>"
             "<ul style=\"margin:0;padding-left:30px;color:rgb(0,0,128)\"><li style=\"height:20px\"></li></ul>"
             "<table border=\"1\" style=\"border-spacing:0\"><tr><td style=\"background:yellow;width:30px;"
             "height:16px;padding:0\"></td></tr></table>"
             "<img src=\"pic.png\">"
             "<script>document.body.style.background='red'</script>"
             "</body></html>");
    // Found relative to the page's own directory. It also sets the body margin to 0, on which all
    // the coordinates below depend.
    AppWrite("pages/look.css", "body { margin: 0 } .red { background: red; width: 50px; height: 20px }");
    HostWindow host;
    CZyWebWnd* web = AddWeb(host, {{"width", "200"}, {"height", "200"}, {"link", "pages/all.html"}});
    host.Show();

    // Had the script run, the body would be red and this box far larger than 50 x 20.
    EXPECT_EQ(CRect(Ink(*web, kRed)), CRect(0, 0, 50, 20)) << "the linked style sheet is read; scripts never run";
    EXPECT_EQ(CRect(Ink(*web, kBlue)), CRect(0, 20, 68, 48));
    // The blue box's content starts at row 20 + 4 = 24 and ends at row 44, so this point lies
    // inside the frame.
    EXPECT_EQ(PixelOf(View(*web), 30, 34), kWhite) << "a border, not a fill";
    // A dashed border has gaps along its sides.
    int dashes = 0;
    // Row 48 is the first row of the dashed top border. A dash is counted where a navy pixel
    // follows one of another colour, so a solid line would give at most one.
    for (int x = 1; x < 63; ++x)
        dashes += PixelOf(View(*web), x, 48) == kNavy && PixelOf(View(*web), x - 1, 48) != kNavy;
    EXPECT_GE(dashes, 3);
    const CRect marker(Ink(*web, kNavy) );
    EXPECT_LT(marker.left, 30) << "the list item's marker stands left of it";
    EXPECT_GE(marker.bottom, 72);
    const CRect cell(Ink(*web, kYellow));
    // The cell's width holds its frame.
    EXPECT_EQ(cell.Size(), CSize(28, 16));
    EXPECT_EQ(PixelOf(View(*web), cell.left - 1, cell.top + 5), kGray) << "border=\"1\" frames the cells";
    const CRect picture(Ink(*web, kGreen));
    EXPECT_EQ(picture.Size(), CSize(20, 10));
    EXPECT_GT(picture.top, cell.bottom);
}

// The missing page is judged only by the amount of ink, not by its wording. The second window
// starts at 70, clear of the first, which ends at 60.
TEST_F(WebOnWindow, EmptyAddressIsBlankAndMissingFileNamesIt)
{
    HostWindow host;
    CZyWebWnd* blank = AddWeb(host, {{"width", "150"}, {"height", "60"}});
    CZyWebWnd* missing = AddWeb(host, {{"top", "70"}, {"width", "390"}, {"height", "60"}, {"link", "nowhere.html"}});
    host.Show();
    EXPECT_EQ(blank->address, "");
    EXPECT_EQ(Marked(*blank), 0);
    EXPECT_GT(Marked(*missing), 100) << "a page naming the file";
}

TEST_F(WebOnWindow, WebAddressShowsTheBuiltInPageAndItsLinkOpensTheBrowser)
{
    // Declared before the host, so it is in place before the page is shown and is destroyed after
    // the windows.
    FakeOpener opener(Scratch());
    HostWindow host;
    CZyWebWnd* web = AddWeb(host, {{"width", "380"}, {"height", "200"}, {"link", "https://example.test/a?b=1&c=2"}});
    host.Show();
    EXPECT_EQ(State(*web).Address(), "https://example.test/a?b=1&c=2");
    const CRect link(Ink(*web, kLinkBlue));
    ASSERT_FALSE(link.IsRectEmpty());
    EXPECT_EQ(opener.Recorded(200), "") << "nothing is opened before a click";

    // Three pixels in from the left edge and halfway down the link's ink, so that the point falls
    // on the link.
    const POINT p = ScreenOf(*web, link.left + 3, (link.top + link.bottom) / 2);
    // The pointer moves first so that the cursor shape over the link can be checked without a
    // click.
    headless::MouseMove(p.x, p.y);
    EXPECT_EQ(headless::DisplayCursor(), sarvo::CursorShape::Hand);
    headless::Click(p.x, p.y);
    EXPECT_EQ(opener.Recorded(), "1\nhttps://example.test/a?b=1&c=2\n");
    EXPECT_EQ(State(*web).Address(), "https://example.test/a?b=1&c=2") << "the view stays";
}

// Both links cover the point (50, 15), so the same screen position serves for both clicks: the
// first loads b.html, the second follows its anchor.
TEST_F(WebOnWindow, ClickOnLocalLinkNavigatesAndAnchorsScroll)
{
    AppWrite("nav/a.html", "<body style=\"margin:0\"><a href=\"b.html\" style=\"display:block;width:100px;"
                           "height:30px;background:red\">go</a></body>");
    AppWrite("nav/b.html", "<body style=\"margin:0\"><a href=\"#end\" style=\"display:block;height:30px;"
                           "background:blue\">down</a><div style=\"height:2000px\"></div>"
                           "<div id=\"end\" style=\"height:400px;background:yellow\"></div></body>");
    HostWindow host;
    CZyWebWnd* web = AddWeb(host, {{"width", "200"}, {"height", "100"}, {"link", "nav/a.html"}});
    host.Show();
    ASSERT_TRUE(Shows(*web, kRed));

    POINT p = ScreenOf(*web, 50, 15);
    headless::Click(p.x, p.y);
    EXPECT_EQ(State(*web).Address(), Scratch() + "/nav/b.html");
    EXPECT_TRUE(Shows(*web, kBlue));
    EXPECT_EQ(State(*web).ScrollY(), 0);

    headless::Click(p.x, p.y);
    // The anchor stands below the 30 pixel link and the 2000 pixel gap. The page is 2430 high, so
    // 2030 is within the largest offset of 2330.
    EXPECT_EQ(State(*web).ScrollY(), 2030);
    EXPECT_EQ(CRect(Ink(*web, kYellow)), CRect(0, 0, 200 - kBar, 100));
}

// The page is 60 + 20 + 1000 = 1080 pixels high in a view of 100, so offsets run from 0 to 980.
TEST_F(WebOnWindow, WheelAndKeysScroll)
{
    AppWrite("long.html", "<body style=\"margin:0\"><div style=\"height:60px\"></div>"
                          "<div style=\"height:20px;background:red\"></div><div style=\"height:1000px\"></div>"
                          "</body>");
    HostWindow host;
    CZyWebWnd* web = AddWeb(host, {{"width", "200"}, {"height", "100"}, {"link", "long.html"}});
    host.Show();
    NativeWebView& view = State(*web);
    EXPECT_EQ(CRect(Ink(*web, kRed)), CRect(0, 60, 200 - kBar, 80));

    const POINT p = ScreenOf(*web, 100, 50);
    headless::Wheel(p.x, p.y, -WHEEL_DELTA);
    EXPECT_EQ(view.ScrollY(), 3 * NativeWebView::kLine);
    // One notch moves three lines, 60 pixels, which brings the red block from row 60 exactly to
    // the top.
    EXPECT_EQ(CRect(Ink(*web, kRed)), CRect(0, 0, 200 - kBar, 20));
    // Two notches up from 60 would give -60; the offset stops at 0.
    headless::Wheel(p.x, p.y, 2 * WHEEL_DELTA);
    EXPECT_EQ(view.ScrollY(), 0) << "not above the top";

    // KeyPress names no window, so the view is clicked first to receive the keys.
    headless::Click(p.x, p.y);
    headless::KeyPress(VK_END);
    EXPECT_EQ(view.ScrollY(), 1080 - 100);
    headless::KeyPress(VK_PRIOR);
    // A page step keeps one line of the old view visible: 100 - 20 = 80, from 980 to 900.
    EXPECT_EQ(view.ScrollY(), 1080 - 100 - (100 - NativeWebView::kLine));
    headless::KeyPress(VK_UP);
    EXPECT_EQ(view.ScrollY(), 1080 - 100 - (100 - NativeWebView::kLine) - NativeWebView::kLine);
    headless::KeyPress(VK_HOME);
    EXPECT_EQ(view.ScrollY(), 0);
    headless::KeyPress(VK_RIGHT);
    EXPECT_EQ(view.ScrollX(), 0) << "the page is no wider than the view";
}

TEST_F(WebOnWindow, ScrollBarsShowWhereThePageIsLargerAndScrollIt)
{
    AppWrite("tall.html", "<body style=\"margin:0\"><div style=\"height:1000px\"></div></body>");
    AppWrite("wide.html", "<body style=\"margin:0\"><div style=\"width:600px;height:10px\"></div></body>");
    AppWrite("small.html", "<body style=\"margin:0\">fits</body>");
    HostWindow host;
    CZyWebWnd* tall = AddWeb(host, {{"width", "200"}, {"height", "100"}, {"link", "tall.html"}});
    CZyWebWnd* wide = AddWeb(host, {{"top", "110"}, {"width", "200"}, {"height", "100"}, {"link", "wide.html"}});
    CZyWebWnd* small = AddWeb(host, {{"left", "210"}, {"width", "150"}, {"height", "100"}, {"link", "small.html"}});
    host.Show();
    // Keeps only the two scroll bar bits, so each page can be compared with exactly the bar it
    // needs.
    const auto style = [](CZyWebWnd& w) { return ::GetWindowLong(View(w), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL); };
    EXPECT_EQ(style(*tall), WS_VSCROLL);
    EXPECT_EQ(style(*wide), WS_HSCROLL);
    EXPECT_EQ(style(*small), 0);
    RECT client;
    ::GetClientRect(View(*tall), &client);
    EXPECT_EQ(client.right, 200 - kBar) << "the page is laid out beside the bar";
    EXPECT_EQ(State(*tall).Page().Width(), 200 - kBar);

    // The down arrow at the bar's foot moves a line; a press on the track below the thumb a page.
    RECT frame;
    ::GetWindowRect(View(*tall), &frame);
    // The window rectangle, unlike the client area, includes the bar; 4 pixels above its lower
    // edge is the down arrow.
    headless::Click(frame.right - kBar / 2, frame.bottom - 4);
    EXPECT_EQ(State(*tall).ScrollY(), NativeWebView::kLine);
    // Six pixels above the arrow is still track, with the thumb near the top.
    headless::Click(frame.right - kBar / 2, frame.bottom - kBar - 6);
    // One line from the arrow plus a page step of 100 less one line, which adds up to 100.
    EXPECT_EQ(State(*tall).ScrollY(), NativeWebView::kLine + 100 - NativeWebView::kLine);
    const POINT p = ScreenOf(*tall, 50, 50);
    headless::Wheel(p.x, p.y, -WHEEL_DELTA);
    EXPECT_EQ(::GetScrollPos(View(*tall), SB_VERT), State(*tall).ScrollY()) << "the bar follows the wheel";

    ::GetWindowRect(View(*wide), &frame);
    headless::Click(frame.right - 4, frame.bottom - kBar / 2);
    EXPECT_EQ(State(*wide).ScrollX(), NativeWebView::kLine);
}

// The half-width block follows the view: 100 of 200 at first, then 190 of 380. The two long words
// may need fewer lines in the wider view, so the height must not grow.
TEST_F(WebOnWindow, NewWidthLaysThePageOutAgain)
{
    AppWrite("half.html", "<body style=\"margin:0\"><div style=\"width:50%;height:10px;background:red\"></div>"
                          "<p style=\"margin:0\">" + std::string(60, 'w') + " " + std::string(60, 'w') + "</p></body>");
    HostWindow host;
    CZyWebWnd* web = AddWeb(host, {{"width", "200"}, {"height", "100"}, {"link", "half.html"}});
    host.Show();
    EXPECT_EQ(CRect(Ink(*web, kRed)).Width(), 100);
    const int narrowHeight = State(*web).Page().Height();

    web->width = 380;
    // Setting the width only changes the field; DoLayout applies it, and Pump handles the
    // resulting messages before the view is measured.
    web->DoLayout();
    headless::Pump();
    RECT client;
    ::GetClientRect(View(*web), &client);
    EXPECT_EQ(client.right, 380);
    EXPECT_EQ(CRect(Ink(*web, kRed)).Width(), 190);
    EXPECT_LE(State(*web).Page().Height(), narrowHeight);
}

TEST_F(WebOnWindow, ViewIsTheHiddenChildOfItsPlainWindow)
{
    HostWindow host;
    CZyWebWnd* web = AddWeb(host, {{"left", "5"}, {"top", "6"}, {"width", "90"}, {"height", "50"}});
    // Passing true has the host create script objects, which the last check needs.
    host.Show(true);
    char name[32] = {};
    ::GetWindowText(View(*web), name, sizeof name);
    EXPECT_STREQ(name, "WEBBROWSER");
    EXPECT_EQ(::GetDlgCtrlID(View(*web)), 10010);
    EXPECT_EQ(::GetParent(View(*web)), web->GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(View(*web))) << "shown once placed";
    EXPECT_NE(web->scriptObject, nullptr) << "bound without an id";
}

}  // namespace
