/*
 * Checks the classic look of edges, buttons, glyphs and window frames by comparing drawn pixels
 * with GetSysColor, so the expectations follow the colour table instead of fixed values. Single
 * probes check the rings of a border, while HasColour and InkBox examine an area inside the border
 * to find a glyph or caption. States are compared by drawing the same control on separate
 * canvases, for instance plain and pushed, and looking for a one-pixel shift or a changed colour.
 */
#include "platform/gfx/CSystemLook.h"

#include <gtest/gtest.h>

#include "GfxTestUtil.h"
#include "platform/sys/SystemMetrics.h"

using gfxtest::Canvas;

namespace {

// Fills a canvas beforehand where a test must tell untouched pixels from painted ones; it is meant
// to differ from the system colours.
const COLORREF kMarker = RGB(1, 2, 3);

// Scans the area row by row and stops at the first match. Right and bottom are exclusive, and an
// empty area gives false.
bool HasColour(const CSurface& s, COLORREF c, CRect area)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (s.PixelColor(x, y) == c)
                return true;
    return false;
}

}  // namespace

TEST(CSystemLookTest, EdgesUseTheThreeDColoursOfEachRing)
{
    struct Case {
        UINT edge;
        UINT flags;
        int outerTL, outerBR, innerTL, innerBR;  // COLOR_ indices
    };
    // Sunken and raised edges keep dark and light on the same sides in both rings. Etched and bump
    // swap them in the inner ring, which makes a groove or a ridge. BF_FLAT uses one colour per
    // ring.
    const Case cases[] = {
        {EDGE_SUNKEN, BF_RECT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {EDGE_RAISED, BF_RECT, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {EDGE_ETCHED, BF_RECT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {EDGE_BUMP, BF_RECT, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {EDGE_SUNKEN, BF_RECT | BF_FLAT, COLOR_BTNSHADOW, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNFACE},
    };
    for (const Case& k : cases) {
        Canvas c(10, 10, kMarker);
        // Made anew for each case, because BF_ADJUST shrinks it during the call.
        CRect r(0, 0, 10, 10);
        EXPECT_TRUE(c.dc.DrawEdge(r, k.edge, k.flags | BF_ADJUST));
        EXPECT_EQ(c.At(0, 0), GetSysColor(k.outerTL)) << k.edge;
        EXPECT_EQ(c.At(9, 0), GetSysColor(k.outerBR)) << k.edge;  // the right side owns the corner
        EXPECT_EQ(c.At(9, 9), GetSysColor(k.outerBR)) << k.edge;
        EXPECT_EQ(c.At(1, 1), GetSysColor(k.innerTL)) << k.edge;
        EXPECT_EQ(c.At(8, 8), GetSysColor(k.innerBR)) << k.edge;
        EXPECT_EQ(c.At(5, 5), kMarker) << k.edge;  // no middle asked for
        // Two rings of one pixel take 2 from each side: 0..10 becomes 2..8.
        EXPECT_EQ(r, CRect(2, 2, 8, 8)) << k.edge;
    }
}

TEST(CSystemLookTest, EdgeSidesMiddleAndSingleRing)
{
    Canvas c(10, 10, kMarker);
    CRect r(0, 0, 10, 10);
    // One ring and one side: only the bottom edge is drawn, and BF_MIDDLE fills the rest,
    // including the places where the other sides would be.
    c.dc.DrawEdge(r, BDR_SUNKENOUTER, BF_BOTTOM | BF_MIDDLE | BF_ADJUST);
    EXPECT_EQ(c.At(5, 9), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(c.At(5, 0), GetSysColor(COLOR_BTNFACE));  // middle, no top ring
    EXPECT_EQ(c.At(0, 5), GetSysColor(COLOR_BTNFACE));
    // Just the side that was drawn is taken off, so the bottom goes from 10 to 9 and the other
    // edges stay.
    EXPECT_EQ(r, CRect(0, 0, 10, 9));
    // Diagonal edges are not supported, and the call says so by returning false.
    EXPECT_FALSE(c.dc.DrawEdge(r, EDGE_SUNKEN, BF_DIAGONAL));
}

TEST(CSystemLookTest, ScrollArrowPointsItsWayAndShowsPushedAndInactive)
{
    // Counts the text-coloured pixels of each row from top to bottom and skips rows without any,
    // so the list gives the arrow's outline without its position.
    auto arrowRows = [](const Canvas& c) {
        std::vector<int> widths;
        for (int y = 0; y < 16; ++y) {
            int n = 0;
            for (int x = 0; x < 16; ++x)
                n += c.At(x, y) == GetSysColor(COLOR_BTNTEXT);
            if (n)
                widths.push_back(n);
        }
        return widths;
    };
    Canvas down(16, 16);
    CRect r(0, 0, 16, 16);
    down.dc.DrawFrameControl(r, DFC_SCROLL, DFCS_SCROLLDOWN);
    std::vector<int> rows = arrowRows(down);
    ASSERT_EQ(rows.size(), 4u);
    // Widths that shrink downwards mean the tip is at the bottom; the arrow pointing up must give
    // the reverse list.
    EXPECT_EQ(rows, (std::vector<int>{7, 5, 3, 1}));
    EXPECT_EQ(down.At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(down.At(8, 14), GetSysColor(COLOR_BTNSHADOW));

    Canvas up(16, 16);
    up.dc.DrawFrameControl(r, DFC_SCROLL, DFCS_SCROLLUP);
    EXPECT_EQ(arrowRows(up), (std::vector<int>{1, 3, 5, 7}));

    Canvas pushed(16, 16);
    pushed.dc.DrawFrameControl(r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED | DFCS_FLAT);
    // The area 3..13 leaves out the button's border, so the arrow is the only thing that differs
    // from the face colour.
    CRect plainInk = gfxtest::InkBox(down.surface, GetSysColor(COLOR_BTNFACE), CRect(3, 3, 13, 13));
    CRect pushedInk = gfxtest::InkBox(pushed.surface, GetSysColor(COLOR_BTNFACE), CRect(3, 3, 13, 13));
    // Pressing moves the arrow one pixel right and down.
    EXPECT_EQ(pushedInk.left, plainInk.left + 1);
    EXPECT_EQ(pushedInk.top, plainInk.top + 1);
    EXPECT_EQ(pushed.At(0, 0), GetSysColor(COLOR_BTNSHADOW));

    Canvas inactive(16, 16);
    inactive.dc.DrawFrameControl(r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    // An inactive arrow has no text colour at all; the shadow colour checked next is what keeps it
    // visible.
    EXPECT_TRUE(arrowRows(inactive).empty());
    EXPECT_TRUE(HasColour(inactive.surface, GetSysColor(COLOR_BTNSHADOW), CRect(3, 3, 13, 13)));
}

TEST(CSystemLookTest, CaptionButtonsCarryTheirGlyph)
{
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    CRect r(0, 0, 16, 14);
    Canvas close(16, 14), inactive(16, 14);
    close.dc.DrawFrameControl(r, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    inactive.dc.DrawFrameControl(r, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_INACTIVE);
    // Skips two pixels on each side, which holds the border, so the box fits around the glyph
    // alone.
    CRect glyph = gfxtest::InkBox(close.surface, GetSysColor(COLOR_BTNFACE), CRect(2, 2, 14, 12));
    EXPECT_TRUE(HasColour(close.surface, ink, CRect(2, 2, 14, 12)));
    // The middle of the 16 x 14 button is (8, 7). The tolerance allows for a glyph that cannot be
    // centred exactly on whole pixels.
    EXPECT_NEAR((glyph.left + glyph.right) / 2.0, 8, 1.5);
    EXPECT_NEAR((glyph.top + glyph.bottom) / 2.0, 7, 1.5);
    EXPECT_FALSE(HasColour(inactive.surface, ink, CRect(2, 2, 14, 12)));
}

TEST(CSystemLookTest, UnknownFrameTypeDrawsAOnePixelBorderOnly)
{
    Canvas c(10, 10, kMarker);
    CRect r(0, 0, 10, 10);
    // An unrecognised type still counts as success, and the inside keeps the marker colour.
    EXPECT_TRUE(c.dc.DrawFrameControl(r, 0x2000, 0x200));
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(9, 9), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(1, 1), kMarker);
}

TEST(CSystemLookTest, CheckBoxShowsItsMarkOnlyWhenChecked)
{
    Canvas off(13, 13), on(13, 13);
    CRect r(0, 0, 13, 13);
    // Unchecked, the box is a border around the window colour. The area probed for a mark skips
    // the two outer pixels, so the border cannot be mistaken for one.
    off.dc.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONCHECK);
    on.dc.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(off.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(off.At(6, 6), GetSysColor(COLOR_WINDOW));
    EXPECT_FALSE(HasColour(off.surface, GetSysColor(COLOR_WINDOWTEXT), CRect(2, 2, 11, 11)));
    EXPECT_TRUE(HasColour(on.surface, GetSysColor(COLOR_WINDOWTEXT), CRect(2, 2, 11, 11)));
}

TEST(CSystemLookTest, PushButtonStates)
{
    const CRect r(0, 0, 60, 24);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    Canvas normal(60, 24), pushed(60, 24), disabled(60, 24);
    CFont* font = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    CSystemLook::DrawPushButton(normal.dc, r, CSystemLook::ButtonNormal, "&OK", font);
    CSystemLook::DrawPushButton(pushed.dc, r, CSystemLook::ButtonPushed, "&OK", font);
    CSystemLook::DrawPushButton(disabled.dc, r, CSystemLook::ButtonDisabled, "&OK", font);
    EXPECT_EQ(normal.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The normal button has two rings at the lower right, dark shadow outside and plain shadow
    // inside it; the pushed one has the shadow colour at both outer corners.
    EXPECT_EQ(normal.At(59, 23), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(normal.At(58, 22), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pushed.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pushed.At(59, 23), GetSysColor(COLOR_BTNSHADOW));
    // Leaves out three pixels on each side, so the button's edges do not count as caption ink.
    const CRect inner(3, 3, 57, 21);
    CRect caption = gfxtest::InkBox(normal.surface, face, inner);
    CRect pushedCaption = gfxtest::InkBox(pushed.surface, face, inner);
    // Half of the width of 60, with some tolerance because glyph widths rarely split evenly.
    EXPECT_NEAR((caption.left + caption.right) / 2.0, 30, 1.5);
    EXPECT_EQ(pushedCaption.left, caption.left + 1);  // the caption moves with the press
    EXPECT_EQ(pushedCaption.top, caption.top + 1);
    EXPECT_TRUE(HasColour(normal.surface, GetSysColor(COLOR_BTNTEXT), inner));
    // A disabled caption must lose the normal text colour completely, not merely gain some grey.
    EXPECT_FALSE(HasColour(disabled.surface, GetSysColor(COLOR_BTNTEXT), inner));
    EXPECT_TRUE(HasColour(disabled.surface, GetSysColor(COLOR_GRAYTEXT), inner));
}

TEST(CSystemLookTest, WindowFramesAndUpDown)
{
    Canvas c(20, 20, kMarker);
    CRect r(0, 0, 20, 20);
    // Returns the frame's thickness and shrinks r by it. The second call therefore draws inside
    // the first frame: 0..20 becomes 2..18 and then 3..17.
    EXPECT_EQ(CSystemLook::DrawFrame(c.dc, &r, CSystemLook::Frame::Client), 2);
    EXPECT_EQ(r, CRect(2, 2, 18, 18));
    EXPECT_EQ(CSystemLook::DrawFrame(c.dc, &r, CSystemLook::Frame::Static), 1);
    EXPECT_EQ(r, CRect(3, 3, 17, 17));
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    // The first pixel of the inner frame, just past the two rings of the outer one.
    EXPECT_EQ(c.At(2, 2), GetSysColor(COLOR_BTNSHADOW));

    Canvas ud(16, 32);
    // The control is split at half its height, so row 16 is the first of the lower button; the
    // argument 2 marks that one as pushed.
    CSystemLook::DrawUpDown(ud.dc, CRect(0, 0, 16, 32), false, 2, false);
    EXPECT_EQ(ud.At(0, 0), GetSysColor(COLOR_3DLIGHT));     // upper half raised
    EXPECT_EQ(ud.At(0, 16), GetSysColor(COLOR_BTNSHADOW));  // lower half pushed
}
