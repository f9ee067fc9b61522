#pragma once
// The system look: every classic 3-D picture the platform draws (edges,
// frame controls, push buttons, edit frames, up-down arrows, focus frames,
// grey text) comes from here, so native controls and DrawEdge agree.

#include "platform/core/WinTypes.h"

class CDC;
class CFont;
class CRgn;

class CSystemLook {
public:
    // EDGE_*/BDR_* edges on the sides BF_* names; BF_ADJUST shrinks rect by
    // what was drawn. BF_DIAGONAL is not drawn (returns FALSE).
    static BOOL DrawEdge(CDC& dc, LPRECT rect, UINT edge, UINT flags);
    // DFC_BUTTON, DFC_SCROLL, DFC_CAPTION and DFC_MENU with their DFCS_ states.
    // Another type draws a one-pixel shadow frame (its inside is left alone).
    static BOOL DrawFrameControl(CDC& dc, LPRECT rect, UINT type, UINT state);

    enum ButtonState : UINT {
        ButtonNormal = 0,
        ButtonPushed = 1,
        ButtonDisabled = 2,
        ButtonFocused = 4,
        ButtonDefault = 8,
    };
    // A push button with its caption ("&" marks the mnemonic) centred on one line.
    static void DrawPushButton(CDC& dc, const RECT& rect, UINT state, const char* caption, CFont* font);

    enum class Frame { Thin, Static, Client };
    // A window's edge: one-pixel border, static edge (1 px sunken) or client edge
    // (2 px sunken). Shrinks rect to the inside and returns the edge's width.
    static int DrawFrame(CDC& dc, RECT* rect, Frame kind);
    static int FrameWidth(Frame kind) { return kind == Frame::Client ? 2 : 1; }

    // Two arrow buttons splitting rect (up and down, or left and right when
    // horizontal). pushedPart: 0 none, 1 the up/left one, 2 the down/right one.
    static void DrawUpDown(CDC& dc, const RECT& rect, bool horizontal, int pushedPart, bool disabled);
    // A solid arrow pointing in a DFCS_SCROLL direction, centred in rect.
    static void DrawArrow(CDC& dc, const RECT& rect, UINT direction, COLORREF colour);
    static void DrawFocus(CDC& dc, const RECT& rect);

    // A window scroll bar: two arrow buttons, the track between them and
    // the thumb (none when thumb is empty). The pressed arrow is drawn
    // pushed, the pressed part of the track dark; a disabled bar has grey
    // arrows.
    enum ScrollPressed { ScrollNone, ScrollLineUp, ScrollLineDown, ScrollPageUp, ScrollPageDown };
    struct ScrollBarLook {
        RECT bar{};
        RECT lineUp{};
        RECT lineDown{};
        RECT thumb{};
        bool vertical = true;
        bool disabled = false;
        ScrollPressed pressed = ScrollNone;
    };
    static void DrawScrollBar(CDC& dc, const ScrollBarLook& look);
    // The track's colour: the classic half-tone of highlight and scroll-bar colours, as one colour.
    static COLORREF ScrollTrackColour();
    // Text in the disabled look: grey, embossed with the highlight colour.
    static void DrawGrayText(CDC& dc, const char* text, const RECT& rect, UINT format);

    // Tooltips. A plain tip: back framed in the window-frame colour.
    static void DrawTipFrame(CDC& dc, const RECT& rect, COLORREF back);
    // A balloon: a rounded body and a stem whose point is tip (above or below
    // the body, in the same coordinates). shape receives the outline.
    static void BalloonShape(CRgn& shape, const RECT& body, POINT tip);
    static void DrawBalloon(CDC& dc, CRgn& shape, COLORREF back);
    static constexpr int kBalloonStem = 14;        // stem height
    static constexpr int kBalloonStemWidth = 16;   // width where it meets the body
    static constexpr int kBalloonCorner = 14;      // size of the corners' ellipse
    // A tip icon (TTI_INFO 1, TTI_WARNING 2, TTI_ERROR 3), kTipIcon square at the rect's top-left.
    static void DrawTipIcon(CDC& dc, const RECT& rect, int icon);
    static constexpr int kTipIcon = 16;
};
