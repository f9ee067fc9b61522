#pragma once
// The record behind a window handle. Only the window system touches it, on
// the window's own thread; everything else goes through handles.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinStructs.h"
#include "platform/core/ScrollBars.h"
#include "platform/core/WinStyles.h"
#include "platform/core/WindowClassTable.h"
#include "platform/gfx/CRgn.h"
#include "platform/gfx/CSurface.h"

class CWnd;

namespace sarvo::core {

class Window {
public:
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;
    CWnd* object = nullptr;               // the permanent framework object, if any
    std::unique_ptr<CWnd> tempObject;     // wrapper made by CWnd::FromHandle
    Window* parent = nullptr;             // child windows only
    HWND owner = nullptr;                 // top-level windows only
    std::vector<std::shared_ptr<Window>> children;  // bottom of the z-order first
    uint64_t seq = 0;                     // creation order (Tab order)
    DWORD threadId = 0;

    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    RECT rect{};  // children: in the parent's client coordinates; top-level: screen
    std::string text;
    HFONT font = nullptr;
    LONG_PTR userData = 0;
    std::vector<uint8_t> extra;
    std::map<std::string, HANDLE> props;
    std::unique_ptr<CRgn> shape;          // window region, window coordinates

    // Painting: the part that must be painted again, window coordinates.
    CRgn update;
    bool erase = false;
    bool internalPaint = false;
    bool subtreeDirty = false;            // some descendant has an update region
    // Children before this one had nothing to paint when last looked at (while
    // the arrangement stays cleanChildrenAt): painting n children looks at
    // each once, not n times.
    size_t cleanChildren = 0;
    uint64_t cleanChildrenAt = 0;
    bool redrawOff = false;               // WM_SETREDRAW FALSE
    uint64_t paintSerial = 0;             // counts BeginPaint calls
    // Counts changes to the children's rectangles, visibility and order, so
    // that whether any two of them overlap is worked out once per change.
    uint64_t childArrangement = 0;
    uint64_t overlapCheckedAt = ~uint64_t{0};
    bool childrenOverlap = true;

    bool alive = true;
    bool destroying = false;
    bool created = false;                 // WM_CREATE has returned
    ScrollBarState scroll[2];             // SB_HORZ, SB_VERT

    // Top-level windows.
    CSurface surface;
    CRgn damage;                          // painted but not yet presented, window coordinates
    bool onBackend = false;
    bool minimized = false;
    bool maximized = false;
    RECT normalRect{};
    HWND lastFocus = nullptr;
    HWND lastActivePopup = nullptr;
    BYTE alpha = 255;
    bool colorKeyOn = false;
    COLORREF colorKey = 0;
    // While AnimateWindow runs, the display shows only `revealed` (window
    // coordinates) of the window, at `revealAlpha` of its own opacity.
    bool animating = false;
    RECT revealed{};
    BYTE revealAlpha = 255;

    bool IsChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
    bool IsTopLevel() const { return !IsChild(); }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    // Width of the edge the layer draws (WS_BORDER, client and static edges).
    int Edge() const;
    // Client rectangle in window coordinates: inside the edge, less the
    // shown scroll bars (right and bottom).
    RECT ClientInWindow() const;
    int ClientWidth() const;
    int ClientHeight() const;
    Window* TopLevel();
    // Window origin in the coordinates of its top-level window.
    POINT OriginInTop() const;
    // Client origin in screen coordinates.
    POINT ClientOriginOnScreen() const;
    POINT WindowOriginOnScreen() const;
    // WS_VISIBLE on it and every ancestor.
    bool IsShown() const;
    // Something below each ancestor may need painting: they look at all
    // their children again.
    void MarkAncestorsDirty()
    {
        for (Window* p = IsChild() ? parent : nullptr; p; p = p->IsChild() ? p->parent : nullptr) {
            p->subtreeDirty = true;
            p->cleanChildren = 0;
        }
    }
    // After this child's rectangle, visibility or place among its siblings changed.
    void ArrangementChanged()
    {
        if (IsChild())
            ++parent->childArrangement;
    }
    // No WS_DISABLED on it and every ancestor.
    bool IsEnabledChain() const;
    bool ContainsWindowPoint(POINT windowPoint) const;
};

}  // namespace sarvo::core
