#pragma once
// Invalidation, the order of painting, device contexts on the top-level
// window's backing surface clipped to a window's visible part, and the
// presentation of what was painted. User-interface thread only.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/WinStructs.h"
#include "platform/core/WinStyles.h"
#include "platform/gfx/CRgn.h"

#include "platform/gfx/CDC.h"

namespace sarvo::core {

class Window;

class PaintEngine {
public:
    // Adds area (window coordinates; null: the whole window) to the update
    // region, following the RDW_ flags for the frame and the children.
    void Invalidate(Window* w, const CRgn* area, UINT flags);
    void InvalidateAll(Window* w) { Invalidate(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN); }
    // Removes area (window coordinates; null: everything) from the update region.
    void Validate(Window* w, const CRgn* area, bool children);
    // Drops all pending painting of a window and its descendants (hidden, destroyed).
    void Forget(Window* w);
    // The window of the thread that should paint next: parents before
    // children, lower siblings before higher ones. Sends WM_NCPAINT on the
    // way for a pending frame; null when nothing is left to paint.
    Window* NextToPaint(DWORD threadId, HWND filter);
    // Paints w now (WM_NCPAINT and WM_PAINT) if it has an update region.
    void PaintNow(Window* w, bool children);
    bool HasPendingPaint(Window* w) const;

    // The visible part of a window (client area or whole window) in the
    // coordinates of its top-level window.
    void VisibleRegion(Window* w, bool client, CRgn& out);
    // A context drawing into the top-level surface at the window's client
    // (or window) origin, clipped to the visible part and, when given, to
    // clip (window coordinates).
    HDC OpenDC(Window* w, bool client, const CRgn* clip);
    // Releases a context from OpenDC; what it could paint becomes damage.
    bool CloseDC(HDC dc);
    HWND WindowOfDC(HDC dc) const;
    CDC* DCObject(HDC dc) const;

    // Makes sure a top-level window has a backing surface of its size.
    void EnsureSurface(Window* top);
    // Marks the whole window as changed on the display.
    void DamageAll(Window* top);
    // Shows the damaged parts of the thread's top-level windows.
    void Present(DWORD threadId);

    // The pending update region in window coordinates, for the window calls.
    static void WindowRect(Window* w, CRgn& out);

private:
    Window* FindDirty(Window* w, HWND filter, bool inside);
    void SendNcPaintIfNeeded(Window* w);
    Window* NextInRound(DWORD threadId);

    // The thread's top-level windows that had something to paint when the
    // round began, bottom first: each is finished before the next, and only
    // a drained round looks at every window again, so painting n windows
    // costs n steps, not n * n.
    std::vector<HWND> m_round;
    size_t m_roundPos = 0;
    DWORD m_roundThread = 0;

    struct OpenContext {
        HWND hwnd = nullptr;
        HWND top = nullptr;
        std::unique_ptr<CDC> dc;
        CRgn clipTop;  // what the context may touch, top-level coordinates
    };
    std::unordered_map<uintptr_t, std::unique_ptr<OpenContext>> m_contexts;
};

}  // namespace sarvo::core
