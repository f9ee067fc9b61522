/*
 * Builds small window trees on a headless display and checks which window's colour shows at chosen
 * points, and how often and where windows painted. A test sets a Probe's fill, creates or changes
 * windows, runs hl::Pump to carry out and present the pending painting, then reads the presented
 * picture with hl::Pixel. Skipping the pump leaves the older picture to read. A Probe's paints
 * list grows by one rectangle per paint from creation on, so counts include the first paint after
 * Make.
 */
#include "WindowTestKit.h"

#include <string>
#include <utility>

namespace {

using Painting = WindowTest;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGrey = RGB(128, 128, 128);

TEST_F(Painting, ChildrenPaintIntoTheTopLevelSurfaceClippedToTheirVisiblePart)
{
    // In top's coordinates lower spans x 10..110, y 10..60 and upper spans x 60..160, y 30..90.
    // They overlap in x 60..110, y 30..60, so (80, 40) tests the overlap, while (20, 20) and (150,
    // 80) belong to one child alone.
    Probe top, lower, upper;
    top.fill = kGrey;
    lower.fill = kRed;
    upper.fill = kBlue;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}, WS_CLIPCHILDREN));
    ASSERT_TRUE(lower.Make(&top, RECT{10, 10, 110, 60}, WS_CLIPSIBLINGS));
    ASSERT_TRUE(upper.Make(&top, RECT{60, 30, 160, 90}, WS_CLIPSIBLINGS));
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 5, 5), kGrey);
    EXPECT_EQ(hl::Pixel(top, 20, 20), kRed);
    EXPECT_EQ(hl::Pixel(top, 80, 40), kBlue) << "the upper sibling covers the overlap";
    EXPECT_EQ(hl::Pixel(top, 150, 80), kBlue);
    EXPECT_EQ(hl::Pixel(lower, 0, 0), kRed) << "Pixel reads in the child's coordinates";

    // Repainting only the lower one must not overwrite the upper one.
    lower.fill = kGreen;
    lower.Invalidate();
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 20, 20), kGreen);
    EXPECT_EQ(hl::Pixel(top, 80, 40), kBlue);
    // One paint from creation and one from Invalidate. The upper sibling stays at one, which shows
    // that its pixels survived through clipping and not through a second paint.
    ASSERT_EQ(lower.paints.size(), 2u);
    EXPECT_EQ(upper.paints.size(), 1u);
}

TEST_F(Painting, WithoutClipSiblingsALowerWindowPaintsOverTheOverlap)
{
    Probe top, lower, upper;
    lower.fill = kRed;
    upper.fill = kBlue;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}, WS_CLIPCHILDREN));
    // Same rectangles as in the test above but without WS_CLIPSIBLINGS, so nothing cuts upper's
    // area out of lower's painting. The first round still ends blue because upper paints last;
    // repainting lower alone turns the overlap red.
    ASSERT_TRUE(lower.Make(&top, RECT{10, 10, 110, 60}));
    ASSERT_TRUE(upper.Make(&top, RECT{60, 30, 160, 90}));
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 80, 40), kBlue) << "lower siblings paint first";
    lower.Invalidate();
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 80, 40), kRed);
}

TEST_F(Painting, AParentWithoutClipChildrenRepaintsItsChildrenAfterItself)
{
    Probe top, child;
    top.fill = kGrey;
    child.fill = kRed;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}));
    ASSERT_TRUE(child.Make(&top, RECT{10, 10, 60, 60}));
    hl::Pump();
    top.Invalidate();
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 20, 20), kRed) << "the parent's paint covered the child, which then painted again";
    EXPECT_EQ(child.paints.size(), 2u);

    // With WS_CLIPCHILDREN the child is left alone.
    top.ModifyStyle(0, WS_CLIPCHILDREN);
    // WS_CLIPCHILDREN now keeps the parent's grey off the child, so the child needs no new paint
    // and its count stays at 2.
    top.Invalidate();
    hl::Pump();
    EXPECT_EQ(child.paints.size(), 2u);
    EXPECT_EQ(hl::Pixel(top, 20, 20), kRed);
}

TEST_F(Painting, AnEarlierSiblingInvalidatedWhileLaterOnesPaintIsPaintedBeforeThem)
{
    Probe top, a, b, c, d;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}, WS_CLIPCHILDREN));
    Probe* kids[] = {&a, &b, &c, &d};
    // The children sit at x 0..40, 50..90, 100..140 and 150..190. They do not overlap, so the
    // paint order recorded below comes from their sibling order alone.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(kids[i]->Make(&top, RECT{i * 50, 0, i * 50 + 40, 40}, WS_CLIPSIBLINGS));
    hl::Pump();
    std::string order;
    for (int i = 0; i < 4; ++i)
        kids[i]->hook = [&order, i](UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg == WM_PAINT)
                order += static_cast<char>('a' + i);
            return false;
        };
    bool invalidateA = true;
    // This replaces the hook the loop gave c, so it has to record 'c' itself. The flag lets only
    // c's first paint invalidate a.
    c.hook = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_PAINT) {
            order += 'c';
            if (std::exchange(invalidateA, false))
                a.Invalidate();  // a was painted already in this round
        }
        return false;
    };
    ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    hl::Pump();
    // a, b and c paint, c invalidates a, and the search for the next window starts again from the
    // first sibling: a comes before the still waiting d.
    EXPECT_EQ(order, "abcad");

    // A window passed over while its redrawing was off, with its update kept,
    // is painted in the same round once its redrawing is back.
    order.clear();
    c.hook = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_PAINT) {
            order += 'c';
            b.SendMessage(WM_SETREDRAW, TRUE, 0);
        }
        return false;
    };
    ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // Must follow RedrawWindow: b already has its update pending when its redrawing goes off. The
    // round then runs a, skips b, paints c, whose hook turns b back on, and takes b before d.
    b.SendMessage(WM_SETREDRAW, FALSE, 0);
    hl::Pump();
    EXPECT_EQ(order, "acbd");
}

TEST_F(Painting, OnlyTheInvalidatedPartIsPaintedAndPresented)
{
    Probe top, a, b;
    ASSERT_TRUE(top.Make(nullptr, RECT{100, 100, 400, 300}, WS_CLIPCHILDREN));
    ASSERT_TRUE(a.Make(&top, RECT{10, 10, 110, 35}));
    ASSERT_TRUE(b.Make(&top, RECT{10, 50, 110, 75}));
    hl::Pump();
    // Counts taken after the first round, so the checks below measure only what the invalidations
    // of a cause.
    size_t topPaints = top.paints.size(), bPaints = b.paints.size();
    int presents = hl::PresentCount(top);

    // Two invalidations of one window become one paint of their union.
    RECT r1{5, 5, 20, 10}, r2{30, 12, 40, 20};
    a.InvalidateRect(&r1, FALSE);
    a.InvalidateRect(&r2, FALSE);
    hl::Pump();
    ASSERT_EQ(a.paints.size(), 2u);
    // The recorded paint rectangle is the bounding box of both parts: left and top are the smaller
    // values (5, 5), right and bottom the larger (40, 20).
    EXPECT_EQ(CRect(a.paints.back()), CRect(5, 5, 40, 20));
    EXPECT_EQ(top.paints.size(), topPaints);
    EXPECT_EQ(b.paints.size(), bPaints);
    EXPECT_EQ(hl::PresentCount(top), presents + 1);
    // The display got exactly those two rectangles, in the top window's coordinates.
    CRgn presented, expected;
    std::vector<RECT> damage = hl::LastDamage(top);
    // Compared as regions, so the order of the damage rectangles, or a split into smaller ones,
    // does not matter. a lies at (10, 10) in top, which moves r1 from (5, 5, 20, 10) to (15, 15,
    // 30, 20). top's own screen position of (100, 100) is not added.
    presented.CreateFromRects(damage.data(), static_cast<int>(damage.size()));
    RECT want[] = {{15, 15, 30, 20}, {40, 22, 50, 30}};
    expected.CreateFromRects(want, 2);
    EXPECT_TRUE(presented.EqualRgn(&expected));

    // A validated area is not painted; nothing to paint means nothing presented.
    a.InvalidateRect(nullptr, FALSE);
    a.ValidateRect(nullptr);
    hl::Pump();
    EXPECT_EQ(a.paints.size(), 2u);
    EXPECT_EQ(hl::PresentCount(top), presents + 1);
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndTheLoopPresentsLater)
{
    Probe top;
    top.fill = kGreen;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 50, 50}));
    hl::Pump();
    top.fill = kBlue;
    top.Invalidate();
    top.UpdateWindow();
    EXPECT_EQ(top.paints.size(), 2u);
    EXPECT_EQ(hl::Pixel(top, 10, 10), kGreen) << "not presented before the loop runs";
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 10, 10), kBlue);
    EXPECT_EQ(top.paints.size(), 2u) << "UpdateWindow validated";
}

TEST_F(Painting, EdgesInsetTheClientAreaAndAreDrawnByTheLayer)
{
    Probe top, edged, bordered;
    top.fill = kGrey;
    edged.fill = kRed;
    bordered.fill = kBlue;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}, WS_CLIPCHILDREN));
    // A client edge takes 2 pixels per side, so 50 x 30 leaves 46 x 26, and the client origin
    // lands on screen at 10 + 2 = 12. WS_BORDER takes 1 per side and leaves 48 x 28.
    ASSERT_TRUE(edged.Make(&top, RECT{10, 10, 60, 40}, 0, WS_EX_CLIENTEDGE));
    ASSERT_TRUE(bordered.Make(&top, RECT{100, 10, 150, 40}, WS_BORDER));
    hl::Pump();
    CRect c;
    edged.GetClientRect(&c);
    EXPECT_EQ(c, CRect(0, 0, 46, 26));
    bordered.GetClientRect(&c);
    EXPECT_EQ(c, CRect(0, 0, 48, 28));
    POINT p{0, 0};
    edged.ClientToScreen(&p);
    EXPECT_EQ(CPoint(p), CPoint(12, 12));
    // hl::Pixel counts from the window's corner, edges included, so (2, 2) is the first client
    // pixel here and (1, 1) is still edge.
    EXPECT_EQ(hl::Pixel(edged, 2, 2), kRed);
    EXPECT_NE(hl::Pixel(edged, 0, 0), kRed) << "the edge is not client area";
    EXPECT_NE(hl::Pixel(edged, 1, 1), kRed);
    EXPECT_EQ(hl::Pixel(bordered, 1, 1), kBlue);
    EXPECT_EQ(hl::Pixel(bordered, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(Painting, WindowRegionsClipPaintingAndHideWhatLiesOutside)
{
    Probe top, round;
    top.fill = kGrey;
    round.fill = kRed;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 100, 100}, WS_CLIPCHILDREN));
    ASSERT_TRUE(round.Make(&top, RECT{0, 0, 100, 100}));
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 2, 2), kRed);
    // By the Win32 contract the window owns the region after this call, so the test keeps no
    // handle to delete. The point (2, 2) lies outside the ellipse and (50, 50) is its centre.
    round.SetWindowRgn(::CreateEllipticRgn(0, 0, 100, 100), TRUE);
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 2, 2), kGrey) << "the parent repainted the area the region gave up";
    EXPECT_EQ(hl::Pixel(top, 50, 50), kRed);
}

TEST_F(Painting, MovingAndHidingAChildRepaintsWhatItUncovers)
{
    Probe top, child;
    top.fill = kGrey;
    child.fill = kRed;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}, WS_CLIPCHILDREN));
    ASSERT_TRUE(child.Make(&top, RECT{0, 0, 50, 50}));
    hl::Pump();
    // The old and new places do not touch, so (10, 10) can turn grey only if the parent repaints
    // the uncovered area.
    child.MoveWindow(100, 0, 50, 50);
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 10, 10), kGrey);
    EXPECT_EQ(hl::Pixel(top, 110, 10), kRed);
    child.ShowWindow(SW_HIDE);
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 110, 10), kGrey);
    child.ShowWindow(SW_SHOW);
    hl::Pump();
    EXPECT_EQ(hl::Pixel(top, 110, 10), kRed);
}

TEST_F(Painting, EraseBackgroundComesFromTheClassBrushWhenAsked)
{
    // Win32 accepts a system colour index plus one in place of a brush handle; the added one keeps
    // index 0 apart from a null brush.
    LPCTSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
    // A plain window and not a Probe, so no fill colour is involved and the class brush has to
    // supply the background.
    HWND w = ::CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    hl::Pump();
    EXPECT_EQ(hl::Pixel(w, 20, 20), GetSysColor(COLOR_HIGHLIGHT));
    ::DestroyWindow(w);
}

TEST_F(Painting, SavesThePresentedPictureAsPng)
{
    Probe top;
    top.fill = kBlue;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 30, 20}));
    hl::Pump();
    std::string path = std::string(SARVO_TEST_BINARY_DIR) + "/painting-snapshot.png";
    ASSERT_TRUE(hl::SavePng(top, path.c_str()));
    CSurface back;
    ASSERT_TRUE(back.LoadPng(path.c_str()));
    EXPECT_EQ(back.Width(), 30);
    // Pure blue also catches swapped channels: with red and blue exchanged in saving or loading,
    // this pixel would read as red.
    EXPECT_EQ(back.PixelColor(15, 10), kBlue);
}

}  // namespace
