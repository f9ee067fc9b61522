/*
 * Shows static controls in a host window on the headless backend and checks their pixels, sizes
 * and script calls. A test adds controls from attribute lists, shows the host, then reads colours
 * back through At and Ink and compares the controls' fields with their real windows. The fixture
 * rewrites half.png before each test, and tests that need another picture write it before building
 * the host that uses it. The last test drives a control from script and pumps messages before it
 * reads pixels.
 */
#include "controls/CZyStatic.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CSurface.h"
#include "platform/sys/SystemMetrics.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// A see-through control is expected to show this colour, so it must equal the background the host
// window paints.
const COLORREF kHostBackground = RGB(10, 200, 30);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
// A solid glyph makes the ink box a direct measure of where a line of text was placed.
const char* const kBlock = "\xe2\x96\x88";  // a full block: its ink is the glyph's box

// Writes a picture to the application directory: the left half opaque
// colour, the right half fully transparent.
void WriteHalfClear(const std::string& name, int w, int h, COLORREF colour)
{
    // The loop writes only columns below w / 2, so the clear right half relies on a new surface
    // starting out with zero alpha.
    CSurface picture(w, h);
    // COLORREF keeps red in its low byte while the pixel wants it in bits 16 to 23, so the
    // channels are taken apart and put back in the other order: kRed, 0x0000FF, is written as
    // 0xFFFF0000.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            picture.SetPixelARGB(x, y, 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
    // Called from SetUp, a fatal failure here keeps the test body from running without its
    // picture.
    ASSERT_TRUE(picture.SavePng((Scratch() + "/" + name).c_str()));
}

// Returns the colour at a client point. PixelOf counts from the window's outer corner, so the
// point goes to screen coordinates and the window's corner is taken off again; with a 2-pixel
// edge, client (0, 0) is read at (2, 2).
COLORREF At(CZyStatic& s, int x, int y)
{
    // Client coordinates: a border moves the client area in.
    POINT p{x, y};
    ::MapWindowPoints(s.GetSafeHwnd(), nullptr, &p, 1);
    RECT r;
    ::GetWindowRect(s.GetSafeHwnd(), &r);
    return PixelOf(s.GetSafeHwnd(), p.x - r.left, p.y - r.top);
}

// The search covers the control's own width and height fields, not the window's rectangle. The box
// is empty when no pixel has exactly this colour, so smoothed edge pixels do not count.
RECT Ink(CZyStatic& s, COLORREF colour) { return InkBox(s.GetSafeHwnd(), s.width, s.height, colour); }

// Gives each test a fresh 20 x 10 half.png: columns 0 to 9 are red and 10 to 19 clear. The probe
// points in the tests depend on that split.
class StaticOnWindow : public ::testing::Test {
protected:
    void SetUp() override { WriteHalfClear("half.png", 20, 10, kRed); }
};

TEST_F(StaticOnWindow, PaintsFillPictureAndEffectAsTheAttributesSay)
{
    // The controls are placed side by side without overlapping, so that each probed pixel belongs
    // to one control alone.
    HostWindow host;
    auto* plain = host.Add<CZyStatic>({{"left", "10"}, {"top", "10"}});
    auto* coloured = host.Add<CZyStatic>({{"left", "10"}, {"top", "40"}, {"background-color", "rgb(1,2,3)"}});
    auto* gradient = host.Add<CZyStatic>({{"left", "120"}, {"top", "10"}, {"width", "40"}, {"height", "64"},
                                          {"drawmethod", "2"}, {"color1", "rgb(255,0,0)"}, {"color3", "rgb(0,0,255)"}});
    // Twice the picture's size in both directions, so the red half covers columns 0 to 19 and the
    // clear half 20 to 39; the probes at x 5 and 35 fall well inside each.
    auto* stretched = host.Add<CZyStatic>({{"left", "10"}, {"top", "80"}, {"width", "40"}, {"height", "20"},
                                           {"image", "half.png"}, {"background-color", "rgb(1,2,3)"}});
    auto* own = host.Add<CZyStatic>({{"left", "60"}, {"top", "80"}, {"image", "half.png"}, {"sizetoimage", "true"},
                                     {"background-color", "rgb(1,2,3)"}});
    // The same picture as the previous control but with no colour of its own, so only the
    // transparent attribute decides what its clear half shows.
    auto* seeThrough = host.Add<CZyStatic>({{"left", "90"}, {"top", "80"}, {"image", "half.png"},
                                            {"sizetoimage", "true"}, {"transparent", "true"}});
    // No test writes none.png to the picture directory, so the load fails and only the background
    // colour is left to paint.
    auto* missing = host.Add<CZyStatic>({{"left", "10"}, {"top", "110"}, {"image", "none.png"},
                                         {"background-color", "rgb(7,8,9)"}});
    host.Show();

    // The points are client coordinates, as At expects them.
    struct Case {
        const char* what;
        CZyStatic* s;
        int x, y;
        COLORREF expected;
    } const cases[] = {
        {"white without a colour", plain, 50, 12, RGB(255, 255, 255)},
        {"background colour", coloured, 50, 12, RGB(1, 2, 3)},
        {"gradient starts at colour 1", gradient, 20, 0, kRed},
        {"stretched picture", stretched, 5, 5, kRed},
        {"stretched opaquely: the clear half is black", stretched, 35, 15, RGB(0, 0, 0)},
        {"picture at its own size", own, 2, 2, kRed},
        {"its clear half shows the background colour", own, 15, 5, RGB(1, 2, 3)},
        {"clear half over the window", seeThrough, 15, 5, kHostBackground},
        {"a missing picture gives the colour", missing, 50, 12, RGB(7, 8, 9)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(*c.s, c.x, c.y), c.expected) << c.what;

    // Top to bottom: the red falls and the blue rises row by row.
    COLORREF previous = At(*gradient, 20, 0);
    // Over 64 rows a channel changes by about 4 levels a row, so 8 rows apart the values differ by
    // about 32 and the strict comparisons cannot trip over rounding.
    for (int y = 8; y < 64; y += 8) {
        const COLORREF row = At(*gradient, 20, y);
        EXPECT_LT(GetRValue(row), GetRValue(previous)) << y;
        EXPECT_GT(GetBValue(row), GetBValue(previous)) << y;
        EXPECT_EQ(At(*gradient, 0, y), row) << "one colour per row";
        previous = row;
    }
    // Row 63 is the last one. A ramp of 64 steps may stop just short of the full 255, hence the
    // looser bound.
    EXPECT_GT(GetBValue(At(*gradient, 20, 63)), 240);
    // sizetoimage replaced the default size with the picture's 20 x 10.
    EXPECT_EQ(own->width, 20);
    EXPECT_EQ(own->height, 10);
    EXPECT_TRUE(own->attributeImage);
}

TEST_F(StaticOnWindow, TransparentStaticShowsTheWindowsBackgroundImage)
{
    const COLORREF bands[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    // Four bands of 75 rows make a 300-row picture, and the first colour change falls at window
    // row 75.
    WriteStrip("back.png", 400, 75, bands);
    HostWindow host({{"background-image", "back.png"}});
    // Row 75 of the window is row 5 of this control. A background copied from the picture's own
    // top instead of the control's place would give the first band at both probes.
    auto* over = host.Add<CZyStatic>({{"left", "10"}, {"top", "70"}, {"transparent", "true"}});
    host.Show();
    EXPECT_EQ(At(*over, 50, 2), bands[0]);   // window row 72
    EXPECT_EQ(At(*over, 50, 10), bands[1]);  // window row 80
}

TEST_F(StaticOnWindow, BorderInsetsTheClientAreaByTheEdge)
{
    HostWindow host;
    auto* framed = host.Add<CZyStatic>({{"left", "10"}, {"top", "10"}, {"border", "true"},
                                        {"background-color", "rgb(1,2,3)"}});
    host.Show();
    CRect client, window;
    framed->GetClientRect(&client);
    framed->GetWindowRect(&window);
    EXPECT_EQ(framed->GetExStyle() & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    // Only smaller, not by how much: the thickness of the edge is a system metric.
    EXPECT_LT(client.Width(), window.Width());
    EXPECT_LT(client.Height(), window.Height());
    // At skips the edge and finds the fill, while the raw window corner read next lies on the edge
    // itself.
    EXPECT_EQ(At(*framed, 0, 0), RGB(1, 2, 3));
    EXPECT_NE(PixelOf(framed->GetSafeHwnd(), 0, 0), RGB(1, 2, 3));
}

TEST_F(StaticOnWindow, TextLinesAlignmentAndColours)
{
    const COLORREF ink = RGB(0, 0, 0);
    // Joins n blocks, with the separator before each one but the first. The separator is the four
    // characters backslash, r, backslash, n, as an attribute would spell it, and the control turns
    // it into a real line break.
    auto label = [](int n, bool breaks) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += (i && breaks ? std::string("\\r\\n") : std::string()) + kBlock;
        return text;
    };
    HostWindow host;
    // Named strings keep the c_str() pointers valid for the whole test, including the alignment
    // loop further down.
    const std::string one = label(1, false), two = label(2, true);
    auto* single = host.Add<CZyStatic>({{"left", "10"}, {"top", "10"}, {"height", "60"}, {"label", one.c_str()},
                                        {"font-size", "-16"}});
    auto* lines = host.Add<CZyStatic>({{"left", "120"}, {"top", "10"}, {"height", "60"}, {"label", two.c_str()},
                                       {"font-size", "-16"}});
    // The font colour is set to the very ink searched for, so finding none of it shows that the
    // disabled grey overrides an explicit colour.
    auto* grey = host.Add<CZyStatic>({{"left", "230"}, {"top", "10"}, {"label", one.c_str()}, {"enable", "false"},
                                      {"font-size", "-16"}, {"font-color", "rgb(0,0,0)"}});
    host.Show();

    const RECT a = Ink(*single, ink), b = Ink(*lines, ink);
    ASSERT_LT(a.top, a.bottom);
    // The static is 60 high, so its middle is row 30.
    EXPECT_NEAR((a.top + a.bottom) / 2.0, 30, 2) << "one line, vertically centred";
    // Measured against the single line rather than a fixed pixel count, which leaves the font's
    // real height open.
    EXPECT_GE(b.bottom - b.top, 2 * (a.bottom - a.top) - 2) << "two lines";
    EXPECT_LE(b.top, 2) << "lines start at the top";
    EXPECT_TRUE(CRect(Ink(*grey, ink)).IsRectEmpty());
    EXPECT_FALSE(CRect(Ink(*grey, GetSysColor(COLOR_GRAYTEXT))).IsRectEmpty());

    // The block is roughly 10 pixels wide, so its centre lies near 5 at the left, 95 at the right
    // and 50 in the middle. Keywords match in either case, and one that is not known, such as
    // "middle", falls back to left.
    struct Case {
        const char* align;
        int centre;  // of the ink, in a 100-pixel-wide static
    } const cases[] = {{"left", 5}, {"LEFT", 5}, {"right", 95}, {"center", 50}, {"Center", 50}, {"middle", 5}};
    for (const Case& c : cases) {
        HostWindow aligned;
        auto* s = aligned.Add<CZyStatic>({{"left", "10"}, {"top", "10"}, {"label", one.c_str()},
                                          {"font-size", "-16"}, {"text-align", c.align}});
        aligned.Show();
        const RECT box = Ink(*s, ink);
        // The expected centres are 45 apart, so a tolerance of 6 allows for the glyph's side
        // bearings without mistaking one alignment for another.
        EXPECT_NEAR((box.left + box.right) / 2.0, c.centre, 6) << c.align;
    }
}

TEST_F(StaticOnWindow, SizeToContentTakesTheTextsExtentExceptForSeveralLines)
{
    HostWindow host;
    auto* shortText = host.Add<CZyStatic>({{"left", "10"}, {"top", "10"}, {"label", "ab"}, {"sizetocontent", "true"}});
    auto* longText = host.Add<CZyStatic>({{"left", "10"}, {"top", "40"}, {"label", "abababab"},
                                          {"sizetocontent", "true"}});
    auto* wrapped = host.Add<CZyStatic>({{"left", "10"}, {"top", "70"}, {"label", "abababab"},
                                         {"sizetocontent", "true"}, {"multiline", "true"}});
    // This label has a line break but no multiline attribute; the break alone is enough to keep
    // the default size.
    auto* broken = host.Add<CZyStatic>({{"left", "10"}, {"top", "100"}, {"label", "ab\\r\\nab"},
                                        {"sizetocontent", "true"}});
    // Sized when prepared, so a layout already sees the text's size.
    EXPECT_GT(shortText->width, 0);
    EXPECT_LT(shortText->width, longText->width);
    EXPECT_EQ(shortText->height, longText->height);
    // Had the height stayed at the default, the equality above would hold for the wrong reason.
    EXPECT_NE(shortText->height, CZyStatic::kDefaultHeight);
    host.Show();
    for (CZyStatic* kept : {wrapped, broken}) {
        EXPECT_EQ(kept->width, CZyStatic::kDefaultWidth);
        EXPECT_EQ(kept->height, CZyStatic::kDefaultHeight);
    }

    // A new text sizes it again, and the window follows.
    const int before = shortText->width;
    // Twelve letters against the eight of longText, so the new width has to pass it.
    shortText->SetText("abababababab");
    EXPECT_GT(shortText->width, longText->width);
    CRect r;
    shortText->GetWindowRect(&r);
    // The field and the real window agree, so the resize reached the window and not just the
    // layout data.
    EXPECT_EQ(r.Width(), shortText->width);
    EXPECT_GT(r.Width(), before);
}

TEST_F(StaticOnWindow, SkinPictureOnlyWithoutAnAttributeImage)
{
    const COLORREF bands[4] = {kBlue, kBlue, kBlue, kBlue};
    // Four blue bands of 2 rows give a plain 8 x 8 picture.
    WriteStrip("skin-back.png", 8, 2, bands);  // 8 x 8
    HostWindow host;
    auto* skinned = host.Add<CZyStatic>({{"left", "10"}, {"top", "10"}, {"background-image", "skin-back.png"},
                                         {"sizetoimage", "true"}});
    // Both pictures are named here and the attribute's wins. It is stretched over the control, so
    // x 5 still lies in the red half.
    auto* own = host.Add<CZyStatic>({{"left", "10"}, {"top", "40"}, {"background-image", "skin-back.png"},
                                     {"image", "half.png"}});
    host.Show();
    EXPECT_EQ(skinned->width, 8);
    EXPECT_EQ(At(*skinned, 4, 4), kBlue);
    EXPECT_EQ(At(*own, 5, 5), kRed);

    // Unskinned without reloading: the skin picture goes, the attribute's stays.
    skinned->LoadSkin(false, false);
    own->LoadSkin(false, false);
    headless::Pump();
    EXPECT_FALSE(skinned->image.IsValid());
    // With the skin picture gone and no background colour set, the control falls back to white.
    EXPECT_EQ(At(*skinned, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(At(*own, 5, 5), kRed);
}

TEST_F(StaticOnWindow, ScriptMethodsTakeExactlyOneArgument)
{
    HostWindow host;
    auto* s = host.Add<CZyStatic>({{"id", "note"}, {"left", "10"}, {"top", "10"}, {"label", "x"}});
    // The scripts below reach the control as host.note, which needs the script objects that
    // Show(true) makes.
    host.Show(true);

    Eval("host.note.SetBKColor('rgb(4,5,6)')");
    headless::Pump();
    EXPECT_EQ(s->Get(std::string("background-color"), false), "rgb(4,5,6)");
    EXPECT_EQ(At(*s, 2, 2), RGB(4, 5, 6));

    // The escapes are peeled in stages: the compiler leaves two backslashes before each letter,
    // the script's string literal leaves one, and SetText turns the remaining \r\n spelling into a
    // real break. The label attribute keeps the spelled form.
    Eval("host.note.SetText('one\\\\r\\\\ntwo')");
    EXPECT_EQ(s->text, "one\r\ntwo");
    // Nobody set multiline; the break in the text switched it on.
    EXPECT_TRUE(s->multiLine);
    EXPECT_EQ(s->Get(std::string("label"), false), "one\\r\\ntwo");

    Eval("host.note.SetImage('half.png')");
    headless::Pump();
    EXPECT_TRUE(s->attributeImage);
    EXPECT_EQ(At(*s, 5, 5), kRed);
    Eval("host.note.SetImage('" + Scratch() + "/none.png')");
    headless::Pump();
    // A failed load does not keep the earlier picture: the image is dropped and the colour set by
    // the first call shows again.
    EXPECT_FALSE(s->image.IsValid());
    EXPECT_EQ(At(*s, 5, 5), RGB(4, 5, 6));

    // Any other count changes nothing.
    Eval("host.note.SetText(); host.note.SetText('a', 'b'); host.note.SetBKColor(); "
         "host.note.SetBKColor('rgb(9,9,9)', 1); host.note.SetImage('half.png', 2)");
    // These are the values left by the calls above. The image was already invalid, so an accepted
    // two-argument SetImage would show up as a valid one.
    EXPECT_EQ(s->text, "one\r\ntwo");
    EXPECT_EQ(s->backgroundColor, RGB(4, 5, 6));
    EXPECT_FALSE(s->image.IsValid());
    // An object made by script itself, not by a control, must accept the calls without throwing.
    // String() turns the missing result into text that can be compared.
    EXPECT_EQ(Eval("var made = new JSStatic(); made.SetText('x'); made.SetImage('half.png'); "
                   "String(made.SetBKColor('rgb(1,1,1)'))"),
              "undefined");
}

}  // namespace
