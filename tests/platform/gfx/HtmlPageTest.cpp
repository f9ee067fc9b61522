/*
 * Renders small HTML documents into memory surfaces and checks the result through single pixels,
 * whole-picture comparison or reported positions. A page goes through Load, Layout and Draw in
 * that order: the layout width decides wrapping and media rules, and drawing needs the positions
 * it produced. Several tests avoid fixed glyph pixels by rendering two documents that should look
 * alike and comparing their surfaces. The base directory given to Load is where relative picture
 * names are looked up, so the background test writes its tile to a scratch directory first.
 */
#include "platform/gfx/HtmlPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gfx/CSurface.h"
#include "../../support/ScratchDir.h"

namespace {

using sarvo::gfx::HtmlPage;

// The page laid out at width and painted from (x, y) onto white, w x h.
CSurface Paint(HtmlPage& page, int w, int h, int x = 0, int y = 0, HtmlPage::Culling c = HtmlPage::Culling::Visible)
{
    CSurface s(w, h);
    // Opaque white under the page, so a pixel the page leaves alone reads as RGB(255, 255, 255) in
    // the tests.
    s.Fill(0xFFFFFFFFu);
    page.Draw(s, x, y, c);
    return s;
}

CSurface Render(const std::string& html, int w, int h, const std::string& base = "/tmp")
{
    HtmlPage page;
    page.Load(html, base);
    page.Layout(w, h);
    return Paint(page, w, h);
}

bool Same(const CSurface& a, const CSurface& b)
{
    // Sizes are compared first because the loop below reads a.Width() * 4 bytes from the rows of
    // both surfaces.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), static_cast<size_t>(a.Width()) * 4) != 0)
            return false;
    return true;
}

// Without the body margin, content starts at (0, 0) and the tests can use box sizes directly as
// pixel coordinates.
std::string Body(const std::string& inner) { return "<html><body style=\"margin:0\">" + inner + "</body></html>"; }

TEST(HtmlPageTest, PaintingOnlyThePartInViewGivesTheWholePicture)
{
    std::string inner;
    // Mixes block kinds so that the edge of the view cuts through headings, wrapped text, lists
    // and tables. The negative margin pulls the last div 3 pixels up over the table, so
    // neighbouring boxes overlap vertically and culling cannot rely on them being stacked cleanly.
    for (int i = 0; i < 80; ++i)
        inner += "<h3>Part " + std::to_string(i) + "</h3><p style=\"background:#eef\">Some words <i>of</i> text "
                 "that wrap over the line at this width, again and again.</p><ul><li>one</li><li>two</li></ul>"
                 "<table border=\"1\"><tr><td>" + std::to_string(i) + "</td><td>cell</td></tr></table>"
                 "<div style=\"height:7px;margin-top:-3px;border-bottom:2px dotted red\"></div>";
    HtmlPage page;
    page.Load(Body(inner), "/tmp");
    page.Layout(300, 200);
    // Guards the offsets below: 4321 plus a view of 200 must still lie inside the page, or the
    // comparison would be of blank pictures.
    ASSERT_GT(page.Height(), 10000);
    for (int y : {0, 1, 57, 199, 2000, 4321, page.Height() - 200})
        EXPECT_TRUE(Same(Paint(page, 300, 200, 0, y), Paint(page, 300, 200, 0, y, HtmlPage::Culling::All)))
            << "at " << y;
}

TEST(HtmlPageTest, FaceListsTakeTheFirstInstalledFace)
{
    // The % stands for the face list and is replaced before Body wraps the text. Narrow i's beside
    // wide W's make a proportional face differ clearly from a monospaced one.
    const std::string text = "<p style=\"margin:0;font-family:%\">iiii WWWW</p>";
    auto with = [&](const std::string& faces) {
        std::string html = text;
        html.replace(html.find('%'), 1, faces);
        return Render(Body(html), 200, 30);
    };
    EXPECT_TRUE(Same(with("'No Such Face', monospace"), with("monospace")));
    EXPECT_TRUE(Same(with("'DejaVu Sans Mono', serif"), with("monospace")));
    EXPECT_FALSE(Same(with("monospace"), with("sans-serif")));
    EXPECT_TRUE(Same(with("NoSuch"), with("sans-serif"))) << "nothing installed: the system's sans";
}

TEST(HtmlPageTest, PointsAreNinetySixthsOfAnInch)
{
    // 12pt at 72 points and 96 pixels to the inch is 12 * 96 / 72 = 16 pixels.
    EXPECT_TRUE(Same(Render(Body("<p style=\"font-size:12pt\">Size</p>"), 120, 60),
                     Render(Body("<p style=\"font-size:16px\">Size</p>"), 120, 60)));
    EXPECT_TRUE(Same(Render(Body("<p>Size</p>"), 120, 60), Render(Body("<p style=\"font-size:16px\">Size</p>"), 120, 60)))
        << "16 pixels is the default";
}

TEST(HtmlPageTest, TextTransformChangesTheLetters)
{
    // The sharp s becomes two letters in upper case, so six letters turn into seven; a mapping of
    // one character to one character would fail here.
    EXPECT_TRUE(Same(Render(Body("<p style=\"text-transform:uppercase\">straße</p>"), 150, 40),
                     Render(Body("<p>STRASSE</p>"), 150, 40)));
}

TEST(HtmlPageTest, BackgroundPicturesRepeatAndStandWhereTheyAreTold)
{
    sarvo::test::TempDir dir("html");
    CSurface tile(4, 4);
    tile.Fill(0xFFFF0000u);
    ASSERT_TRUE(tile.SavePng(dir.Path("tile.png").c_str()));
    // The 4-pixel tile fills rows 0 to 3 across the 40-pixel box: (38, 2) is in the tenth copy,
    // (10, 6) is below the strip and (45, 2) is beyond the box.
    const CSurface across = Render(
        Body("<div style=\"width:40px;height:20px;background:url(tile.png) repeat-x\"></div>"), 60, 30, dir.path());
    EXPECT_EQ(across.PixelColor(38, 2), RGB(255, 0, 0));
    EXPECT_EQ(across.PixelColor(10, 6), RGB(255, 255, 255));
    EXPECT_EQ(across.PixelColor(45, 2), RGB(255, 255, 255)) << "clipped to the box";
    // A single tile at 10px 5px covers x 10 to 13 and y 5 to 8, so x 9 and x 15 fall on either
    // side of it.
    const CSurface once = Render(
        Body("<div style=\"width:40px;height:20px;background:url('tile.png') no-repeat 10px 5px\"></div>"), 60, 30,
        dir.path());
    EXPECT_EQ(once.PixelColor(11, 6), RGB(255, 0, 0));
    EXPECT_EQ(once.PixelColor(9, 6), RGB(255, 255, 255));
    EXPECT_EQ(once.PixelColor(15, 6), RGB(255, 255, 255));
    const CSurface missing = Render(
        Body("<div style=\"width:40px;height:20px;background:#0f0 url(none.png)\"></div>"), 60, 30, dir.path());
    EXPECT_EQ(missing.PixelColor(20, 10), RGB(0, 255, 0)) << "a missing picture leaves the colour";
}

TEST(HtmlPageTest, MediaFeaturesAreThoseOfTheView)
{
    const std::string html = "<html><head><style>div { height: 10px; background: red }"
                             "@media (max-width: 300px) { div { background: blue } }</style></head>"
                             "<body style=\"margin:0\"><div></div></body></html>";
    // The width given to Layout is what the media query sees. max-width is inclusive, so exactly
    // 300 already turns the div blue.
    EXPECT_EQ(Render(html, 400, 50).PixelColor(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(Render(html, 300, 50).PixelColor(5, 5), RGB(0, 0, 255));
}

TEST(HtmlPageTest, OverflowHiddenClipsTheContent)
{
    // The inner div would reach down to y 50; y 15 is inside it but past the outer box's 10
    // pixels.
    const CSurface s = Render(Body("<div style=\"overflow:hidden;height:10px\"><div style=\"height:50px;"
                                   "background:red\"></div></div>"),
                              60, 60);
    EXPECT_EQ(s.PixelColor(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(s.PixelColor(5, 15), RGB(255, 255, 255));
}

TEST(HtmlPageTest, MalformedAndBinaryInputIsLaidOut)
{
    static const char kBytes[] = "<p>bytes \x80\xff\xfe and NUL\0 inside</p>";
    // The explicit length keeps the bytes after the embedded NUL, where a plain conversion from
    // char* would stop. The other cases cover unclosed and mismatched tags, out-of-range character
    // references, a missing style sheet and 50000 opening brackets in a row.
    const std::string cases[] = {
        "<div><p><table><td>cell</div></b><li>item",
        std::string(kBytes, sizeof kBytes - 1),
        "<<<>>>&&&;&#xffffffff;&#0;<a href=",
        "<style>@import url(missing.css); p { color: }</style><p>after</p>",
        std::string(50000, '<'),
    };
    for (const std::string& html : cases) {
        HtmlPage page;
        page.Load(html, "/nonexistent");
        page.Layout(200, 100);
        Paint(page, 200, 100);
        EXPECT_GE(page.Height(), 0);
    }
}

TEST(HtmlPageTest, AnchorsAreFoundByIdAndByName)
{
    HtmlPage page;
    page.Load(Body("<div style=\"height:300px\"></div><a name=\"here\">x</a><div style=\"height:100px\"></div>"
                   "<p id=\"there\" style=\"margin:0\">y</p><div style=\"height:50px\"></div>"
                   "<a name=\"empty\"></a><div style=\"height:10px\"></div>"),
              "/tmp");
    page.Layout(200, 100);
    // The spacer above is exactly 300 pixels high. The later anchors also lie below lines of text,
    // whose height depends on the font, so they only get lower bounds.
    EXPECT_EQ(page.AnchorTop("here"), 300);
    EXPECT_GT(page.AnchorTop("there"), 400);
    EXPECT_GE(page.AnchorTop("empty"), page.AnchorTop("there") + 50) << "an empty anchor: what follows it";
    // -1 means not found, since 0 is a valid position at the top of the page.
    EXPECT_EQ(page.AnchorTop("nowhere"), -1);
    EXPECT_EQ(page.AnchorTop(""), -1);
}

}  // namespace
