// Painting calls: invalidation, validation, immediate painting and the
// device contexts of windows.

#include <memory>
#include <optional>

#include "platform/core/WinApi.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"
#include "platform/gfx/ScopedGdiObject.h"

using sarvo::core::ThreadQueue;
using sarvo::core::Window;
using sarvo::core::WindowSystem;

namespace {

// The painter reached through this object does the real work. Its areas are in window coordinates,
// while callers speak in client coordinates, so most calls here shift by the window's edge on the
// way in or out.
WindowSystem& ws() { return WindowSystem::Get(); }

// Runs fn on the window's own thread, without waiting, when called from another one.
template <typename Fn>
bool CarryToOwner(Window* w, Fn fn)
{
    // False tells the caller that it is on the right thread and must do the work itself.
    if (w->threadId == WindowSystem::CurrentThreadId())
        return false;
    std::shared_ptr<ThreadQueue> q = ws().QueueOf(w->threadId);
    if (q) {
        auto call = std::make_shared<sarvo::core::CrossThreadCall>();
        // fn runs after the caller has returned, so it must own what it uses: handles and copies,
        // not pointers into the caller's stack.
        call->run = [fn]() -> LRESULT {
            fn();
            return 0;
        };
        q->PostCall(call);
    }
    // True also when the owner has no queue any more; the request is then dropped, since no one is
    // left to paint.
    return true;
}

void SetClientRgn(Window* w, CRgn& out)
{
    RECT c = w->ClientInWindow();
    out.SetRectRgn(&c);
}

// A client-coordinate rectangle or region as a window-coordinate region.
void ClientArea(Window* w, const RECT* rect, const CRgn* rgn, CRgn& out)
{
    // Client (0,0) lies at (e,e) in the window. With an edge of 2, {10,10,50,30} becomes
    // {12,12,52,32}. A region takes precedence over a rectangle, and with neither the whole client
    // area is used.
    int e = w->Edge();
    if (rgn) {
        out.CopyRgn(rgn);
        out.OffsetRgn(e, e);
    } else if (rect) {
        out.SetRectRgn(rect->left + e, rect->top + e, rect->right + e, rect->bottom + e);
    } else {
        SetClientRgn(w, out);
    }
}

// Gives handles and not pointers, because redrawing one window can run code that destroys the
// next.
std::vector<HWND> AllTopLevels()
{
    std::vector<HWND> out;
    for (Window* t : sarvo::core::TopLevelsOfThread(WindowSystem::CurrentThreadId()))
        out.push_back(t->handle);
    return out;
}

}  // namespace

// Marks part of the client area, or all of it for a null rect, as needing paint. A null window
// stands for the calling thread's top-level windows with their frames and children.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    if (!hwnd) {
        for (HWND h : AllTopLevels())
            RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return TRUE;
    }
    Window* w = ws().Live(hwnd);
    if (!w)
        return FALSE;
    // The caller's rectangle may be gone by the time the owning thread gets to it, so its value
    // travels along.
    std::optional<RECT> copy;
    if (rect)
        copy = *rect;
    // The carried call enters this function again by handle. On the owning thread CarryToOwner
    // returns false, so it goes on to the invalidation instead of being carried once more.
    if (CarryToOwner(w, [hwnd, copy, erase] { InvalidateRect(hwnd, copy ? &*copy : nullptr, erase); }))
        return TRUE;
    CRgn area;
    ClientArea(w, rect, nullptr, area);
    ws().Paint().Invalidate(w, &area, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (!region)
        return InvalidateRect(hwnd, nullptr, erase);
    Window* w = ws().Live(hwnd);
    CRgn* r = CRgn::FromHandle(region);
    if (!w || !r)
        return FALSE;
    if (w->threadId != WindowSystem::CurrentThreadId()) {
        // The caller may delete its region at once: carry the rectangles instead.
        auto rects = std::make_shared<std::vector<RECT>>(r->GetRects());
        CarryToOwner(w, [hwnd, rects, erase] {
            // The window may have been destroyed between the request and this call.
            Window* t = ws().Live(hwnd);
            if (!t)
                return;
            CRgn copy;
            copy.CreateFromRects(rects->data(), static_cast<int>(rects->size()));
            CRgn area;
            ClientArea(t, nullptr, &copy, area);
            ws().Paint().Invalidate(t, &area, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
        });
        return TRUE;
    }
    CRgn area;
    ClientArea(w, nullptr, r, area);
    ws().Paint().Invalidate(w, &area, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    return TRUE;
}

// Takes area out of the pending update so it will not be painted. It works only on the window's
// own thread; a null rect clears the whole update, not just the client part.
BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
    Window* w = ws().Live(hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return FALSE;
    if (!rect) {
        ws().Paint().Validate(w, nullptr, false);
        return TRUE;
    }
    CRgn area;
    ClientArea(w, rect, nullptr, area);
    ws().Paint().Validate(w, &area, false);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    Window* w = ws().Live(hwnd);
    CRgn* r = region ? CRgn::FromHandle(region) : nullptr;
    // A handle that does not resolve is an error. Treating it like a null region would clear the
    // whole update.
    if (!w || w->threadId != WindowSystem::CurrentThreadId() || (region && !r))
        return FALSE;
    if (!r) {
        ws().Paint().Validate(w, nullptr, false);
        return TRUE;
    }
    CRgn area;
    ClientArea(w, nullptr, r, area);
    ws().Paint().Validate(w, &area, false);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags)
{
    if (!hwnd || ws().IsDesktop(hwnd)) {
        // The rectangle and region are not passed on, since they could not mean the same place in
        // several windows.
        for (HWND h : AllTopLevels())
            RedrawWindow(h, nullptr, nullptr, flags | RDW_ALLCHILDREN);
        return TRUE;
    }
    Window* w = ws().Live(hwnd);
    CRgn* r = region ? CRgn::FromHandle(region) : nullptr;
    if (!w || (region && !r))
        return FALSE;
    if (w->threadId != WindowSystem::CurrentThreadId()) {
        std::optional<RECT> copy;
        if (rect)
            copy = *rect;
        auto rects = std::make_shared<std::vector<RECT>>();
        if (r)
            *rects = r->GetRects();
        // Kept apart from the rectangle list: an empty region also has no rectangles, and must not
        // turn into a request for the whole window.
        bool hasRegion = r != nullptr;
        CarryToOwner(w, [hwnd, copy, rects, hasRegion, flags] {
            if (!hasRegion) {
                RedrawWindow(hwnd, copy ? &*copy : nullptr, nullptr, flags);
                return;
            }
            // A region of this closure's own, released when it ends; the nested call only reads
            // it.
            ScopedGdiObject<HRGN> h(CreateRectRgn(0, 0, 0, 0));
            if (CRgn* c = CRgn::FromHandle(h))
                c->CreateFromRects(rects->data(), static_cast<int>(rects->size()));
            RedrawWindow(hwnd, nullptr, h, flags);
        });
        return TRUE;
    }
    CRgn areaStore;
    // Stays null if neither a region nor a rectangle is given. It is passed on that way and not
    // narrowed to the client area as InvalidateRect does.
    const CRgn* area = nullptr;
    if (r || rect) {
        ClientArea(w, rect, r, areaStore);
        area = &areaStore;
    }
    auto& paint = ws().Paint();
    // The order matters: marks are added, then removed, and painting at once comes last so that it
    // acts on the result of this same call.
    if (flags & RDW_INVALIDATE)
        paint.Invalidate(w, area, flags);
    if (flags & RDW_VALIDATE)
        paint.Validate(w, area, (flags & RDW_ALLCHILDREN) != 0);
    if (flags & RDW_INTERNALPAINT) {
        // Asks for a WM_PAINT even without an update area. DispatchMessage clears the flag when it
        // delivers the message.
        w->internalPaint = true;
        w->MarkAncestorsDirty();
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        paint.PaintNow(w, !(flags & RDW_NOCHILDREN));
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return FALSE;
    ws().Paint().PaintNow(w, true);
    return TRUE;
}

// The pending update is kept in window coordinates and may cover the frame. It is cut to the
// client area and shifted back: with an edge of 2, {2,2,102,52} is reported as {0,0,100,50}. If
// only the frame is pending, the answer is FALSE and an empty rectangle.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    Window* w = ws().Live(hwnd);
    if (!w)
        return FALSE;
    RECT box{0, 0, 0, 0};
    bool any = false;
    if (!w->update.IsEmpty()) {
        CRgn clip;
        clip.CopyRgn(&w->update);
        CRgn client;
        SetClientRgn(w, client);
        clip.CombineRgn(&clip, &client, RGN_AND);
        if (!clip.IsEmpty()) {
            clip.GetRgnBox(&box);
            int e = w->Edge();
            box.left -= e;
            box.right -= e;
            box.top -= e;
            box.bottom -= e;
            any = true;
        }
    }
    if (rect)
        *rect = box;
    return any ? TRUE : FALSE;
}

// Overwrites the caller's region with the pending client area in client coordinates. The result is
// the kind of region left after the final shift, or ERROR if the window or region does not
// resolve.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL)
{
    Window* w = ws().Live(hwnd);
    CRgn* r = CRgn::FromHandle(region);
    if (!w || !r)
        return ERROR;
    if (w->update.IsEmpty()) {
        r->SetRectRgn(0, 0, 0, 0);
        return NULLREGION;
    }
    r->CopyRgn(&w->update);
    CRgn client;
    SetClientRgn(w, client);
    r->CombineRgn(r, &client, RGN_AND);
    int e = w->Edge();
    return r->OffsetRgn(-e, -e);
}

// Takes the pending update as the clip, clears it, opens the context and has the background erased
// if that was asked for. The context must be given back through EndPaint.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    Window* w = ws().Live(hwnd);
    if (!w || !paint || w->threadId != WindowSystem::CurrentThreadId())
        return nullptr;
    *paint = PAINTSTRUCT{};
    // Tells DispatchMessage that this window has begun painting, so it need not clear the update
    // itself.
    ++w->paintSerial;
    CRgn clip;
    if (w->update.IsEmpty()) {
        clip.SetRectRgn(0, 0, 0, 0);
    } else {
        clip.CopyRgn(&w->update);
        CRgn client;
        SetClientRgn(w, client);
        clip.CombineRgn(&clip, &client, RGN_AND);
    }
    // Read, like the clip above, before Validate clears the pending state. Validating before any
    // drawing means that areas invalidated while painting stay pending for the next round.
    bool erase = w->erase;
    ws().Paint().Validate(w, nullptr, false);
    HDC dc = ws().Paint().OpenDC(w, true, &clip);
    RECT box{0, 0, 0, 0};
    if (!clip.IsEmpty()) {
        clip.GetRgnBox(&box);
        int e = w->Edge();
        box.left -= e;
        box.right -= e;
        box.top -= e;
        box.bottom -= e;
    }
    paint->hdc = dc;
    paint->rcPaint = box;
    paint->fErase = TRUE;
    // The message carries the context, so it can be sent only now. A nonzero answer means the
    // background is done, and fErase becomes FALSE.
    if (erase && dc)
        paint->fErase = sarvo::core::SendTo(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    // The context alone identifies what to close, so the window is not needed. A null hdc is what
    // a failed BeginPaint leaves behind.
    if (!paint || !paint->hdc)
        return FALSE;
    return ws().Paint().CloseDC(paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd)
{
    // The screen's context: a memory context of the display's format, for measuring.
    if (!hwnd || ws().IsDesktop(hwnd))
        return ::CreateCompatibleDC(nullptr);
    Window* w = ws().Live(hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return nullptr;
    // With no clip given, drawing is not limited to the pending update as it is in BeginPaint.
    return ws().Paint().OpenDC(w, true, nullptr);
}

HDC GetWindowDC(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return nullptr;
    return ws().Paint().OpenDC(w, false, nullptr);
}

// Window contexts are known to the painter and closed there. What it does not know is deleted only
// if the caller names the screen, which matches the memory context GetDC makes for it. Pass the
// same hwnd as to GetDC.
int ReleaseDC(HWND hwnd, HDC dc)
{
    if (ws().Paint().CloseDC(dc))
        return 1;
    if (!hwnd || ws().IsDesktop(hwnd))
        return ::DeleteDC(dc) ? 1 : 0;
    return 0;
}

HWND WindowFromDC(HDC dc) { return ws().Paint().WindowOfDC(dc); }
