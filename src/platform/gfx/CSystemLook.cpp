/*
 * Paints classic 3-D controls out of two primitives: Line, a filled rectangle, and Ring, a
 * one-pixel edge that shrinks the caller's rectangle so the next ring or fill lands inside it.
 * DrawEdge picks colours and stacks up to two rings. Frame controls and push buttons take their
 * faces from it, then centre a glyph, arrow or caption in the rectangle it leaves. No state is
 * kept between calls, and pens, brushes, fonts and text settings put into the caller's dc are
 * restored before returning. Painting order matters throughout, since later fills cover earlier
 * ones.
 */
#include "platform/gfx/CSystemLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

namespace {

// Lines are filled rectangles, so no pen is involved. A zero or negative size draws nothing, which
// lets callers pass computed lengths unchecked.
void Line(CDC& dc, int x, int y, int w, int h, COLORREF c)
{
    if (w > 0 && h > 0)
        dc.FillSolidRect(x, y, w, h, c);
}

// One ring of an edge: top and left in tl, right and bottom (owning the corners) in br.
void Ring(CDC& dc, CRect& r, UINT flags, COLORREF tl, COLORREF br)
{
    // The top line stops a pixel short when the right side is drawn too, leaving that corner to
    // br. For a rect 10 wide at x = 0, tl covers x 0 to 8 and the right line takes x = 9 over the
    // full height.
    if (flags & BF_TOP)
        Line(dc, r.left, r.top, r.Width() - ((flags & BF_RIGHT) ? 1 : 0), 1, tl);
    if (flags & BF_LEFT)
        Line(dc, r.left, r.top, 1, r.Height() - ((flags & BF_BOTTOM) ? 1 : 0), tl);
    if (flags & BF_RIGHT)
        Line(dc, r.right - 1, r.top, 1, r.Height(), br);
    if (flags & BF_BOTTOM)
        Line(dc, r.left, r.bottom - 1, r.Width(), 1, br);
    // The rect shrinks only after the four lines are done, as they all measure from the same r.
    // Sides not in flags stay put, so a second ring still reaches them.
    if (flags & BF_LEFT)
        ++r.left;
    if (flags & BF_TOP)
        ++r.top;
    if (flags & BF_RIGHT)
        --r.right;
    if (flags & BF_BOTTOM)
        --r.bottom;
}

// The caller's rect is the area to centre in, not the tick's own size; a box smaller than 7 pixels
// gets a tick that sticks out.
void DrawCheckMark(CDC& dc, const CRect& box, COLORREF c)
{
    // Seven-pixel wide tick, three pixels thick, centred in the box.
    const int x0 = box.left + (box.Width() - 7) / 2;
    const int y0 = box.top + (box.Height() - 7) / 2;
    // Top of the tick in each column. The lowest start, 4, plus the thickness of 3 gives 7 rows,
    // matching the 7 used to centre it vertically.
    static const int drop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i)
        Line(dc, x0 + i, y0 + drop[i], 1, 3, c);
}

// The box is a square at the left of rect, centred vertically only: a rect 10 wide and 20 high
// gets a 10 x 10 box starting 5 pixels down.
void DrawCheckBox(CDC& dc, const CRect& rect, UINT state)
{
    const int side = std::min(rect.Width(), rect.Height());
    CRect box(rect.left, rect.top + (rect.Height() - side) / 2, rect.left + side, rect.top + (rect.Height() - side) / 2 + side);
    // Mono counts as flat here, so both get a single ring instead of two; the flags below then
    // test mono first to choose its colours.
    const bool flat = (state & (DFCS_FLAT | DFCS_MONO)) != 0;
    // BF_ADJUST moves box to the inside of the edge. The fill and the tick below rely on that;
    // without it the fill would paint over the edge.
    CSystemLook::DrawEdge(dc, &box, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_ADJUST | (state & DFCS_MONO ? BF_MONO : flat ? BF_FLAT : 0));
    const bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    dc.FillSolidRect(&box, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        // A checked three-state box is the undetermined state, shown by a tick in the shadow
        // colour, the same as for an inactive box.
        const bool third = (state & DFCS_BUTTON3STATE) != 0;
        DrawCheckMark(dc, box, GetSysColor(third || (state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }
}

// Unlike the check box, the circle is centred in both directions. The outline is one
// shadow-coloured pen line, with no 3-D edge.
void DrawRadio(CDC& dc, const CRect& rect, UINT state)
{
    const int side = std::min(rect.Width(), rect.Height());
    const int left = rect.left + (rect.Width() - side) / 2, top = rect.top + (rect.Height() - side) / 2;
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CBrush face(GetSysColor((state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW));
    CPen* oldPen = dc.SelectObject(&shadow);
    CBrush* oldBrush = dc.SelectObject(&face);
    dc.Ellipse(left, top, left + side, top + side);
    if (state & DFCS_CHECKED) {
        CBrush dot(GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
        CPen none(PS_NULL, 1, 0);
        dc.SelectObject(&dot);
        dc.SelectObject(&none);
        // The dot scales with the circle: for side 13 the inset is 39 / 10 + 1 = 4, so its ellipse
        // is given left + 4 to left + 10.
        const int inset = side * 3 / 10 + 1;
        dc.Ellipse(left + inset, top + inset, left + side - inset + 1, top + side - inset + 1);
        // dot and none are destroyed at the end of this block, so the outer pen and brush must be
        // selected again first.
        dc.SelectObject(&face);
        dc.SelectObject(&shadow);
    }
    // The caller's objects go back before shadow and face are destroyed at the closing brace.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// The face of a button-like frame control; returns the inside. Push buttons
// have the soft edge (white outside), arrow and caption buttons the plain one.
CRect ButtonFace(CDC& dc, const CRect& rect, UINT state, bool soft)
{
    // Mono wins over pushed, and pushed over flat. BF_ADJUST turns r into the inside: a 20 x 20
    // control leaves 16 x 16 after a two-ring edge, but 18 x 18 after the mono and flat ones, so
    // glyph sizes can differ between states.
    CRect r(rect);
    if (state & DFCS_MONO) {
        CSystemLook::DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST | BF_MONO | BF_MIDDLE);
    } else if (state & DFCS_PUSHED) {
        if (state & DFCS_FLAT)
            CSystemLook::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT | BF_MIDDLE);
        else
            CSystemLook::DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
    } else if (state & DFCS_FLAT) {
        CSystemLook::DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST | BF_FLAT | BF_MIDDLE);
    } else {
        CSystemLook::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE | (soft ? BF_SOFT : 0));
    }
    return r;
}

// Runs one of the glyph painters below with the shift and colours the state asks for. A painter
// only has to match the signature and centre itself in the rect it gets.
void Glyph(CDC& dc, const CRect& inside, UINT state, void (*draw)(CDC&, const CRect&, COLORREF))
{
    CRect r(inside);
    if (state & DFCS_PUSHED)
        r.OffsetRect(1, 1);
    // Inactive glyphs are embossed: a highlight copy one pixel down and right, then the
    // shadow-coloured one over it. In the other order the highlight would cut into the glyph.
    if (state & DFCS_INACTIVE) {
        CRect shadowed(r);
        shadowed.OffsetRect(1, 1);
        draw(dc, shadowed, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(dc, r, GetSysColor(COLOR_BTNSHADOW));
    } else {
        draw(dc, r, GetSysColor(COLOR_BTNTEXT));
    }
}

// Two diagonals of two-pixel steps, so the cross is n + 1 wide. In a 12 x 10 inside, n is 5 and x0
// is 3: the first row paints x 3-4 and 7-8.
void CloseGlyph(CDC& dc, const CRect& r, COLORREF c)
{
    const int n = std::max(3, std::min(r.Width(), r.Height()) / 2);
    const int x0 = r.left + (r.Width() - n) / 2, y0 = r.top + (r.Height() - n) / 2;
    for (int i = 0; i < n; ++i) {
        Line(dc, x0 + i, y0 + i, 2, 1, c);
        Line(dc, x0 + n - 1 - i, y0 + i, 2, 1, c);
    }
}

// The bar lies on the bottom of the same n-square CloseGlyph centres. With height 10 and n = 5 it
// fills rows 5 and 6, and row 6 is also the cross's last.
void MinGlyph(CDC& dc, const CRect& r, COLORREF c)
{
    const int n = std::max(3, std::min(r.Width(), r.Height()) / 2);
    Line(dc, r.left + (r.Width() - n) / 2, r.top + (r.Height() + n) / 2 - 2, n, 2, c);
}

// One pixel larger than the close and minimize size; the two-pixel top line stands for the
// window's caption.
void MaxGlyph(CDC& dc, const CRect& r, COLORREF c)
{
    const int n = std::max(4, std::min(r.Width(), r.Height()) / 2 + 1);
    const int x0 = r.left + (r.Width() - n) / 2, y0 = r.top + (r.Height() - n) / 2;
    Line(dc, x0, y0, n, 2, c);
    Line(dc, x0, y0, 1, n, c);
    Line(dc, x0 + n - 1, y0, 1, n, c);
    Line(dc, x0, y0 + n - 1, n, 1, c);
}

void RestoreGlyph(CDC& dc, const CRect& r, COLORREF c)
{
    // Two overlapping window boxes: the back one up and right, the front one covering it.
    const int n = std::max(4, std::min(r.Width(), r.Height()) / 2);
    // The front box is moved one pixel left and down because the back one sits two pixels right
    // and up, which keeps the pair centred as a whole.
    const int x0 = r.left + (r.Width() - n) / 2 - 1, y0 = r.top + (r.Height() - n) / 2 + 1;
    auto box = [&](int x, int y) {
        Line(dc, x, y, n, 2, c);
        Line(dc, x, y, 1, n, c);
        Line(dc, x + n - 1, y, 1, n, c);
        Line(dc, x, y + n - 1, n, 1, c);
    };
    // The back box must come first: the fill then wipes the part the front box hides, and the
    // front outline goes on last.
    box(x0 + 2, y0 - 2);
    dc.FillSolidRect(x0, y0, n, n, GetSysColor(COLOR_BTNFACE));
    box(x0, y0);
}

// The question mark uses whatever font is selected in dc; text colour and background mode are the
// caller's and are put back.
void HelpGlyph(CDC& dc, const CRect& r, COLORREF c)
{
    const COLORREF old = dc.SetTextColor(c);
    const int mode = dc.SetBkMode(TRANSPARENT);
    RECT box = r;
    dc.DrawText("?", 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SetBkMode(mode);
    dc.SetTextColor(old);
}

// Reduces a full state to a bare direction, which DrawArrow needs because it compares the whole
// value. Any other low-bits value, such as the combo box button, gets the down arrow.
UINT ArrowOf(UINT state)
{
    switch (state & 0x1F) {
    case DFCS_SCROLLUP: return DFCS_SCROLLUP;
    case DFCS_SCROLLLEFT: return DFCS_SCROLLLEFT;
    case DFCS_SCROLLRIGHT: return DFCS_SCROLLRIGHT;
    default: return DFCS_SCROLLDOWN;
    }
}

void SizeGrip(CDC& dc, const CRect& r)
{
    // Three pairs of diagonal lines in the lower right corner.
    const int n = std::min(r.Width(), r.Height());
    // Each pass is a diagonal from the right edge to the bottom edge, four pixels nearer the
    // corner than the last. For n = 16, off is 15, 11 and 7; for n = 9 it is 8, 4 and 0, and the
    // last is skipped.
    for (int k = 0; k < 3; ++k) {
        const int off = n - 1 - k * 4;
        for (int i = 0; i <= off && off > 0; ++i) {
            const int x = r.right - 1 - i, y = r.bottom - 1 - (off - i);
            Line(dc, x, y, 1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
            // The two shadow pixels lie left of the highlight, so near the left side they have to
            // be checked against the rect.
            if (x - 1 >= r.left)
                Line(dc, x - 1, y, 1, 1, GetSysColor(COLOR_BTNSHADOW));
            if (x - 2 >= r.left)
                Line(dc, x - 2, y, 1, 1, GetSysColor(COLOR_BTNSHADOW));
        }
    }
}

}  // namespace

// Paints from the outside in: outer ring, inner ring, then the middle. The edge bits choose which
// rings appear; in the mono and flat looks they have no say in the colours.
BOOL CSystemLook::DrawEdge(CDC& dc, LPRECT rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    if (flags & BF_DIAGONAL)
        return FALSE;
    // Work is done on a copy, so the caller's rect changes only when BF_ADJUST is given.
    CRect r(*rect);
    COLORREF outerTL, outerBR, innerTL, innerBR;
    if (flags & BF_MONO) {
        outerTL = outerBR = GetSysColor(COLOR_WINDOWFRAME);
        innerTL = innerBR = GetSysColor(COLOR_WINDOW);
    } else if (flags & BF_FLAT) {
        outerTL = outerBR = GetSysColor(COLOR_BTNSHADOW);
        innerTL = innerBR = GetSysColor(COLOR_BTNFACE);
    } else {
        // Light comes from the top left: a raised ring is light there and dark at the bottom
        // right, a sunken one the reverse.
        const bool raisedOuter = (edge & BDR_RAISEDOUTER) != 0;
        const bool raisedInner = (edge & BDR_RAISEDINNER) != 0;
        outerTL = GetSysColor(raisedOuter ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
        outerBR = GetSysColor(raisedOuter ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
        innerTL = GetSysColor(raisedInner ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
        innerBR = GetSysColor(raisedInner ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
        // Only the top-left colours trade places. For EDGE_RAISED that puts the highlight outside
        // and 3DLIGHT inside.
        if (flags & BF_SOFT)
            std::swap(outerTL, innerTL);
    }
    // Ring shrinks r, so the inner ring lands one pixel further in. With EDGE_RAISED and BF_RECT,
    // 0,0,20,20 ends as 2,2,18,18, which is what the middle fill and BF_ADJUST then use.
    if (edge & BDR_OUTER)
        Ring(dc, r, flags, outerTL, outerBR);
    if (edge & BDR_INNER)
        Ring(dc, r, flags, innerTL, innerBR);
    if ((flags & BF_MIDDLE) && !r.IsRectEmpty())
        dc.FillSolidRect(&r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

// Chooses the painter by type and state. The caller's rect is written back, on DFCS_ADJUSTRECT,
// only for push buttons and for the plain frame of an unlisted type.
BOOL CSystemLook::DrawFrameControl(CDC& dc, LPRECT rect, UINT type, UINT state)
{
    if (!rect)
        return FALSE;
    CRect r(*rect);
    switch (type) {
    case DFC_BUTTON:
        // DFCS_BUTTONCHECK is zero and cannot be tested as a bit, so the check box has to be the
        // last branch, after the push and radio bits.
        if (state & DFCS_BUTTONPUSH) {
            CRect inside = ButtonFace(dc, r, state, true);
            if (state & DFCS_ADJUSTRECT)
                *rect = inside;
        } else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
            DrawRadio(dc, r, state);
        } else if (state & DFCS_BUTTONRADIOMASK) {
            CBrush black(RGB(0, 0, 0));
            CPen none(PS_NULL, 1, 0);
            CBrush* ob = dc.SelectObject(&black);
            CPen* op = dc.SelectObject(&none);
            dc.Ellipse(r.left, r.top, r.right + 1, r.bottom + 1);
            dc.SelectObject(ob);
            dc.SelectObject(op);
        } else {
            DrawCheckBox(dc, r, state);
        }
        return TRUE;
    case DFC_SCROLL: {
        // The size grip has no button face, so it is handled before ButtonFace would paint one.
        if ((state & 0x1F) == DFCS_SCROLLSIZEGRIP || (state & 0x1F) == DFCS_SCROLLSIZEGRIPRIGHT) {
            if (!(state & DFCS_TRANSPARENT))
                dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
            SizeGrip(dc, r);
            return TRUE;
        }
        CRect inside = ButtonFace(dc, r, state, false);
        const UINT dir = ArrowOf(state);
        // Same shift and embossing as Glyph, written out here because DrawArrow also needs a
        // direction and does not fit Glyph's function pointer.
        CRect a(inside);
        if (state & DFCS_PUSHED)
            a.OffsetRect(1, 1);
        if (state & DFCS_INACTIVE) {
            CRect s(a);
            s.OffsetRect(1, 1);
            DrawArrow(dc, s, dir, GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawArrow(dc, a, dir, GetSysColor(COLOR_BTNSHADOW));
        } else {
            DrawArrow(dc, a, dir, GetSysColor(COLOR_BTNTEXT));
        }
        return TRUE;
    }
    case DFC_CAPTION: {
        CRect inside = ButtonFace(dc, r, state, false);
        // An unlisted caption kind keeps its blank button face and still returns TRUE.
        switch (state & 0x1F) {
        case DFCS_CAPTIONCLOSE: Glyph(dc, inside, state, CloseGlyph); break;
        case DFCS_CAPTIONMIN: Glyph(dc, inside, state, MinGlyph); break;
        case DFCS_CAPTIONMAX: Glyph(dc, inside, state, MaxGlyph); break;
        case DFCS_CAPTIONRESTORE: Glyph(dc, inside, state, RestoreGlyph); break;
        case DFCS_CAPTIONHELP: Glyph(dc, inside, state, HelpGlyph); break;
        default: break;
        }
        return TRUE;
    }
    case DFC_MENU:
    case DFC_POPUPMENU: {
        // Menu glyphs are black on white so they can serve as masks.
        dc.FillSolidRect(&r, RGB(255, 255, 255));
        switch (state & 0x1F) {
        case DFCS_MENUCHECK: DrawCheckMark(dc, r, RGB(0, 0, 0)); break;
        case DFCS_MENUBULLET: {
            CBrush black(RGB(0, 0, 0));
            CPen none(PS_NULL, 1, 0);
            CBrush* ob = dc.SelectObject(&black);
            CPen* op = dc.SelectObject(&none);
            // The bullet is a third of the shorter side, at least 2: a 15 x 15 rect gives d = 5 at
            // offset 5.
            const int d = std::max(2, std::min(r.Width(), r.Height()) / 3);
            const int x = r.left + (r.Width() - d) / 2, y = r.top + (r.Height() - d) / 2;
            dc.Ellipse(x, y, x + d + 1, y + d + 1);
            dc.SelectObject(ob);
            dc.SelectObject(op);
            break;
        }
        // DFCS_MENUARROWRIGHT is the submenu arrow of right-to-left menus and points left; the
        // ordinary one falls to the default and points right.
        case DFCS_MENUARROWRIGHT: DrawArrow(dc, r, DFCS_SCROLLLEFT, RGB(0, 0, 0)); break;
        default: DrawArrow(dc, r, DFCS_SCROLLRIGHT, RGB(0, 0, 0)); break;
        }
        return TRUE;
    }
    default:
        // A border-only request: a one-pixel frame the caller paints inside of.
        Ring(dc, r, BF_RECT, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        if (state & DFCS_ADJUSTRECT)
            *rect = r;
        return TRUE;
    }
}

// direction must be a bare DFCS_SCROLL value with no other state bits; whatever is not up, down or
// left is drawn pointing right.
void CSystemLook::DrawArrow(CDC& dc, const RECT& rect, UINT direction, COLORREF colour)
{
    const CRect r(rect);
    const int side = std::min(r.Width(), r.Height());
    // For a 13 x 13 rect, depth is 17 / 4 = 4 and base 7, so the lines are 7, 5, 3 and 1 pixels
    // long. The odd base is what ends the arrow in a single pixel.
    const int depth = std::max(2, (side + 4) / 4);  // rows of the triangle; its base is 2 * depth - 1
    const bool vertical = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLDOWN;
    const int base = 2 * depth - 1;
    if (vertical) {
        const int x0 = r.left + (r.Width() - base) / 2;
        const int y0 = r.top + (r.Height() - depth) / 2;
        for (int i = 0; i < depth; ++i) {
            // i counts from the base to the tip. Down paints in that order from the top; up
            // mirrors it so the base is at the bottom.
            const int row = direction == DFCS_SCROLLUP ? depth - 1 - i : i;
            Line(dc, x0 + i, y0 + row, base - 2 * i, 1, colour);
        }
    } else {
        const int x0 = r.left + (r.Width() - depth) / 2;
        const int y0 = r.top + (r.Height() - base) / 2;
        for (int i = 0; i < depth; ++i) {
            const int col = direction == DFCS_SCROLLLEFT ? depth - 1 - i : i;
            Line(dc, x0 + col, y0 + i, 1, base - 2 * i, colour);
        }
    }
}

// r shrinks with each layer, and the caption and focus frame are placed in what remains. A default
// 75 x 23 button keeps 69 x 17 when up and 71 x 19 when pushed.
void CSystemLook::DrawPushButton(CDC& dc, const RECT& rect, UINT state, const char* caption, CFont* font)
{
    CRect r(rect);
    if (state & (ButtonDefault | ButtonFocused)) {
        Ring(dc, r, BF_RECT, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    }
    // A pushed button gets one flat shadow ring rather than a sunken edge; the caption's one-pixel
    // shift below adds to the pressed look.
    if (state & ButtonPushed) {
        Ring(dc, r, BF_RECT, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    } else {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST);
    }
    if (caption && *caption) {
        // oldFont stays null when no font is passed, and then the dc's own font is used and
        // nothing is selected back.
        CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        CRect text(r);
        if (state & ButtonPushed)
            text.OffsetRect(1, 1);
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (state & ButtonDisabled) {
            // DrawGrayText sets and restores the text colour itself, so only the enabled branch
            // does so here.
            DrawGrayText(dc, caption, text, format);
        } else {
            const COLORREF oldColour = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
            dc.DrawText(caption, -1, &text, format);
            dc.SetTextColor(oldColour);
        }
        dc.SetBkMode(oldMode);
        if (oldFont)
            dc.SelectObject(oldFont);
    }
    // Drawn last so that face and caption cannot cover it. A disabled button gets no focus frame,
    // though ButtonFocused still gives it the outer ring.
    if ((state & ButtonFocused) && !(state & ButtonDisabled)) {
        CRect focus(r);
        focus.DeflateRect(2, 2);
        dc.DrawFocusRect(&focus);
    }
}

// The widths returned must stay equal to FrameWidth in the header and to the rings drawn: one for
// Thin and Static, two for Client.
int CSystemLook::DrawFrame(CDC& dc, RECT* rect, Frame kind)
{
    if (!rect)
        return 0;
    switch (kind) {
    case Frame::Thin: {
        CRect r(*rect);
        Ring(dc, r, BF_RECT, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        *rect = r;
        return 1;
    }
    case Frame::Static: DrawEdge(dc, rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST); return 1;
    case Frame::Client: DrawEdge(dc, rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST); return 2;
    }
    return 0;
}

void CSystemLook::DrawUpDown(CDC& dc, const RECT& rect, bool horizontal, int pushedPart, bool disabled)
{
    CRect r(rect);
    CRect first(r), second(r);
    if (horizontal) {
        // An odd pixel goes to the second button: a height of 17 splits into 8 and 9. Sharing the
        // boundary leaves no gap.
        first.right = r.left + r.Width() / 2;
        second.left = first.right;
    } else {
        first.bottom = r.top + r.Height() / 2;
        second.top = first.bottom;
    }
    const UINT common = disabled ? DFCS_INACTIVE : 0;
    RECT a = first, b = second;
    DrawFrameControl(dc, &a, DFC_SCROLL, (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | common | (pushedPart == 1 ? DFCS_PUSHED : 0));
    DrawFrameControl(dc, &b, DFC_SCROLL, (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | common | (pushedPart == 2 ? DFCS_PUSHED : 0));
}

void CSystemLook::DrawFocus(CDC& dc, const RECT& rect) { dc.DrawFocusRect(&rect); }

COLORREF CSystemLook::ScrollTrackColour()
{
    // Averages each channel, rounding down: 255 and 192 give 447 / 2 = 223.
    const COLORREF a = GetSysColor(COLOR_BTNHIGHLIGHT), b = GetSysColor(COLOR_SCROLLBAR);
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// Paints the track, then the pressed part of it, the arrow buttons, and the thumb on top. The
// rects come ready-made in look; no scroll position is worked out here.
void CSystemLook::DrawScrollBar(CDC& dc, const ScrollBarLook& look)
{
    const bool v = look.vertical;
    CRect track(look.bar);
    // Only the long axis is cut back to the space between the buttons. If they meet or overlap,
    // the track is empty and is not filled.
    if (v) {
        track.top = look.lineUp.bottom;
        track.bottom = look.lineDown.top;
    } else {
        track.left = look.lineUp.right;
        track.right = look.lineDown.left;
    }
    if (!track.IsRectEmpty())
        dc.FillSolidRect(&track, ScrollTrackColour());
    const CRect thumb(look.thumb);
    // The dark part runs from an arrow button to the thumb, so it needs a thumb. With the track at
    // 16 to 184 and the thumb at 60 to 90, page up darkens 16 to 60 and page down 90 to 184.
    if (!thumb.IsRectEmpty() && (look.pressed == ScrollPageUp || look.pressed == ScrollPageDown)) {
        CRect page(track);
        const bool up = look.pressed == ScrollPageUp;
        if (v && up)
            page.bottom = thumb.top;
        else if (v)
            page.top = thumb.bottom;
        else if (up)
            page.right = thumb.left;
        else
            page.left = thumb.right;
        if (!page.IsRectEmpty())
            dc.FillSolidRect(&page, GetSysColor(COLOR_3DDKSHADOW));
    }
    const UINT inactive = look.disabled ? DFCS_INACTIVE : 0;
    RECT up = look.lineUp, down = look.lineDown;
    // Pushed together with flat makes ButtonFace draw a single flat ring instead of the two-ring
    // sunken edge.
    DrawFrameControl(dc, &up, DFC_SCROLL,
                     (v ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive |
                         (look.pressed == ScrollLineUp ? DFCS_PUSHED | DFCS_FLAT : 0));
    DrawFrameControl(dc, &down, DFC_SCROLL,
                     (v ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive |
                         (look.pressed == ScrollLineDown ? DFCS_PUSHED | DFCS_FLAT : 0));
    if (!thumb.IsRectEmpty()) {
        RECT t = thumb;
        DrawEdge(dc, &t, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

void CSystemLook::DrawGrayText(CDC& dc, const char* text, const RECT& rect, UINT format)
{
    if (!text)
        return;
    // Transparent mode is needed because the grey text goes over its highlight copy; an opaque
    // background would wipe that out.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CRect shadow(rect);
    shadow.OffsetRect(1, 1);
    const COLORREF oldColour = dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.DrawText(text, -1, &shadow, format);
    dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    RECT main = rect;
    dc.DrawText(text, -1, &main, format);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

void CSystemLook::DrawTipFrame(CDC& dc, const RECT& rect, COLORREF back)
{
    CRect r(rect);
    // Ring leaves r inside the frame, so the fill does not touch it.
    Ring(dc, r, BF_RECT, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    dc.FillSolidRect(&r, back);
}

// Joins a rounded rectangle with a stem built from one-pixel-high rectangles. The stem goes up
// only if tip is above the body; otherwise it leaves from the bottom row.
void CSystemLook::BalloonShape(CRgn& shape, const RECT& body, POINT tip)
{
    CRgn rounded;
    rounded.CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, kBalloonCorner, kBalloonCorner);
    // The stem: rows narrowing from the body's edge to the point, one pixel each.
    const bool up = tip.y < body.top;
    const int edge = up ? body.top : body.bottom - 1;
    // At least 1, since the loop divides by it; this also covers a tip level with the body.
    const int height = std::max(1, up ? edge - tip.y : tip.y - edge);
    const int half = kBalloonStemWidth / 2;
    // Keeps the stem's foot off the rounded corners: for a body from 0 to 200 it stays within 15
    // to 185 while the point still goes to tip. The inner max keeps the upper limit from dropping
    // below the lower on a narrow body, which std::clamp does not allow.
    const int base = std::clamp<int>(tip.x, body.left + kBalloonCorner / 2 + half,
                                     std::max<int>(body.left + kBalloonCorner / 2 + half,
                                                   body.right - kBalloonCorner / 2 - half));
    std::vector<RECT> rows;
    for (int k = 0; k <= height; ++k) {
        // k = 0 overlaps the body's edge row, so the stem has no seam.
        const double t = static_cast<double>(k) / height;
        // With the edge at y = 20 and tip at 50,6, height is 14: k = 0 spans x 42 to 58, k = 7
        // spans 46 to 54, and k = 14 has width 0, so the minimum of one pixel makes it 50 to 51.
        const double centre = base + (tip.x - base) * t;
        const double w = kBalloonStemWidth * (1.0 - t);
        const int y = up ? edge - k : edge + k;
        const int left = static_cast<int>(std::lround(centre - w / 2));
        const int right = std::max(left + 1, static_cast<int>(std::lround(centre + w / 2)));
        rows.push_back(RECT{left, y, right, y + 1});
    }
    CRgn stem;
    stem.CreateFromRects(rows.data(), static_cast<int>(rows.size()));
    shape.CombineRgn(&rounded, &stem, RGN_OR);
}

void CSystemLook::DrawBalloon(CDC& dc, CRgn& shape, COLORREF back)
{
    CBrush fill(back);
    CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
    // Fill before frame, or the fill would cover the one-pixel outline. Both use the same region,
    // stem included.
    dc.FillRgn(&shape, &fill);
    dc.FrameRgn(&shape, &frame, 1, 1);
}

// Only the rect's top-left corner is used. The strokes are placed by hand on a 16-pixel grid, so
// changing kTipIcon would resize the disc and triangle but not the marks. An unlisted icon draws
// nothing.
void CSystemLook::DrawTipIcon(CDC& dc, const RECT& rect, int icon)
{
    const int x = rect.left, y = rect.top, n = kTipIcon;
    auto disc = [&](COLORREF c) {
        CBrush brush(c);
        CPen pen(PS_SOLID, 1, c);
        CBrush* ob = dc.SelectObject(&brush);
        CPen* op = dc.SelectObject(&pen);
        dc.Ellipse(x, y, x + n, y + n);
        dc.SelectObject(ob);
        dc.SelectObject(op);
    };
    const COLORREF white = RGB(255, 255, 255);
    switch (icon) {
    case 1:  // information: a white "i" on blue
        disc(RGB(0, 90, 200));
        Line(dc, x + 7, y + 3, 2, 2, white);
        Line(dc, x + 7, y + 6, 2, 7, white);
        break;
    case 2: {  // warning: a black "!" on a yellow triangle
        for (int row = 0; row < n - 1; ++row) {
            // The triangle widens by two pixels every second row: row 0 paints x 7-8, and row 14
            // has half = 8 and covers the full 16 pixels.
            const int half = row / 2 + 1;
            Line(dc, x + n / 2 - half, y + 1 + row, 2 * half, 1, RGB(250, 200, 0));
        }
        Line(dc, x + 7, y + 5, 2, 6, RGB(0, 0, 0));
        Line(dc, x + 7, y + 12, 2, 2, RGB(0, 0, 0));
        break;
    }
    case 3:  // error: a white cross on red
        disc(RGB(200, 0, 0));
        // The strokes mirror each other: they start at x 4 and 10, coincide at x 7 when i = 3, and
        // end swapped.
        for (int i = 0; i < 7; ++i) {
            Line(dc, x + 4 + i, y + 4 + i, 2, 1, white);
            Line(dc, x + 10 - i, y + 4 + i, 2, 1, white);
        }
        break;
    default: break;
    }
}
