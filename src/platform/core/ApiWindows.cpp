// Window calls: creation and destruction, showing, placement and z-order,
// styles, text, regions and coordinates.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/core/WindowAnimation.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"

using sarvo::core::Window;
using sarvo::core::WindowSystem;

namespace {

// In this file, calls that change a window go mostly through Own and so need its thread, while
// calls that only read use Live. Both give null for a handle that is gone.
WindowSystem& ws() { return WindowSystem::Get(); }

// Live window of the calling thread, or null.
Window* Own(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return nullptr;
    return w;
}

// Coordinates are cut to signed 16-bit halves, so positions left of or above the origin survive if
// the reader sign-extends.
LPARAM PackPoint(LONG x, LONG y) { return MAKELPARAM(static_cast<short>(x), static_cast<short>(y)); }

// Counts top-level windows created with a default position, to set each one off from the last.
int g_cascade = 0;

// Sends WM_DESTROY from the top down and WM_NCDESTROY from the bottom up. For parent P with child
// C the order is P destroy, C destroy, C ncdestroy, P ncdestroy. After that the window is cut from
// timers, input, painting and its list, and the handle goes last, so it still resolves while the
// handlers run.
void DestroyTree(Window* w)
{
    std::shared_ptr<Window> keep = ws().Find(w->handle);
    w->destroying = true;
    sarvo::core::SendTo(w, WM_DESTROY, 0, 0);
    // A copy, because each child removes itself from w->children as it goes.
    std::vector<std::shared_ptr<Window>> kids = w->children;
    for (auto& c : kids)
        if (c->alive && !c->destroying)
            DestroyTree(c.get());
    sarvo::core::SendTo(w, WM_NCDESTROY, 0, 0);

    // Done after the last message, so timers set by the destroy handlers are removed too. The
    // calling thread's queue is the right one, as DestroyWindow accepts only windows of that
    // thread.
    auto& timers = ws().CurrentQueue().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [w](const sarvo::core::Timer& t) { return t.hwnd == w->handle; }),
                 timers.end());
    ws().Input().WindowGone(w);
    ws().Paint().Forget(w);
    if (w->IsChild()) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [w](const std::shared_ptr<Window>& x) { return x.get() == w; }),
                       siblings.end());
        w->ArrangementChanged();
    } else {
        ws().RemoveTopLevel(w);
        if (w->onBackend && ws().HasDisplay())
            ws().Display().DestroyWindow(w->handle);
        // From here on no call for this handle may go to the display.
        w->onBackend = false;
    }
    // Other windows' lastActivePopup and lastFocus may still name w: they are
    // read through Live(), and a destroyed handle never resolves again.
    w->object = nullptr;
    w->children.clear();
    ws().Forget(w->handle);
}

}  // namespace

namespace sarvo::core {

// A slot per thread that carries a CWnd into the next CreateWindowEx, which attaches it before the
// first message is sent. Returned by reference so that callers can both fill and empty it.
CWnd*& PendingCreateObject()
{
    thread_local CWnd* pending = nullptr;
    return pending;
}

// Runs from the top of the z-order down. The pointers are good only until window code runs;
// callers that send messages or call back turn them into handles first.
std::vector<Window*> TopLevelsOfThread(DWORD threadId)
{
    std::vector<Window*> out;
    ws().ForEachTopLevelTopDown([&](Window* t) {
        if (t->threadId == threadId && t->alive)
            out.push_back(t);
    });
    return out;
}

// Chooses who becomes active when w goes away: its owner if shown and enabled, otherwise the
// topmost shown and enabled window of the thread that is neither a tool window nor marked as not
// activating. Null means nothing qualifies.
Window* NextActivation(Window* w)
{
    Window* owner = ws().Live(w->owner);
    if (owner && owner->IsShown() && !(owner->style & WS_DISABLED))
        return owner;
    for (Window* t : TopLevelsOfThread(w->threadId))
        if (t != w && t->IsShown() && !(t->style & WS_DISABLED) && !(t->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)))
            return t;
    return nullptr;
}

// Fills in defaults from the screen, lets the window change them, then repairs the answer. The
// minimum is at least 1 and the maximum is not below the minimum: a reply of minimum 80 and
// maximum 50 ends as 80 and 80.
MINMAXINFO QueryMinMax(Window* w)
{
    MINMAXINFO mm;
    SIZE screen = ws().Display().ScreenSize();
    mm.ptMaxSize = POINT{screen.cx, screen.cy};
    mm.ptMaxPosition = POINT{0, 0};
    mm.ptMinTrackSize = POINT{1, 1};
    mm.ptMaxTrackSize = POINT{std::max<LONG>(screen.cx, 32767), std::max<LONG>(screen.cy, 32767)};
    SendTo(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    mm.ptMinTrackSize.x = std::max<LONG>(1, mm.ptMinTrackSize.x);
    mm.ptMinTrackSize.y = std::max<LONG>(1, mm.ptMinTrackSize.y);
    mm.ptMaxTrackSize.x = std::max(mm.ptMaxTrackSize.x, mm.ptMinTrackSize.x);
    mm.ptMaxTrackSize.y = std::max(mm.ptMaxTrackSize.y, mm.ptMinTrackSize.y);
    return mm;
}

// The place where the visible bit is changed for good, together with the message, repainting,
// focus, capture and activation that go with it. Code that sets WS_VISIBLE directly would skip all
// of that.
void ApplyShow(Window* w, bool show, bool activate)
{
    bool was = (w->style & WS_VISIBLE) != 0;
    // Already in the wanted state: no message and no repaint, but a visible top-level window can
    // still be activated.
    if (was == show) {
        if (show && activate && w->IsTopLevel())
            ws().Input().SetActive(w->handle, false, false);
        return;
    }
    std::shared_ptr<Window> keep = ws().Find(w->handle);
    SendTo(w, WM_SHOWWINDOW, show, 0);
    // The handler of WM_SHOWWINDOW may have destroyed the window; keep only guards the memory.
    if (!w->alive)
        return;
    if (show) {
        w->style |= WS_VISIBLE;
        w->ArrangementChanged();
        if (w->IsTopLevel()) {
            // The surface must exist before anything is marked for painting on it. Activation
            // comes last, when the window is already visible.
            ws().Paint().EnsureSurface(w);
            ws().Paint().InvalidateAll(w);
            ws().Paint().DamageAll(w);
            if (w->onBackend)
                ws().Display().ShowWindow(w->handle, !w->minimized, activate);
            if (activate)
                ws().Input().SetActive(w->handle, false, false);
        } else {
            ws().Paint().InvalidateAll(w);
        }
        return;
    }
    if (w->IsChild() && w->parent->IsShown()) {
        CRgn area;
        int e = w->parent->Edge();
        // A child's rect is relative to its parent's client area, while the painter wants the
        // parent's window coordinates. A child at left 10 in a parent with an edge of 2 starts at
        // 12.
        area.CreateRectRgn(w->rect.left + e, w->rect.top + e, w->rect.right + e, w->rect.bottom + e);
        // Hidden before the parent is invalidated, so the request for all children does not reach
        // the window that is leaving.
        w->style &= ~WS_VISIBLE;
        ws().Paint().Invalidate(w->parent, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    w->style &= ~WS_VISIBLE;
    w->ArrangementChanged();
    ws().Paint().Forget(w);
    ws().Input().FocusLeaving(w);
    if (HWND cap = ws().Input().Capture()) {
        // The capture may sit on a descendant, so the walk climbs from the capture window towards
        // its top-level window and releases if it meets w.
        for (Window* c = ws().Live(cap); c; c = c->IsChild() ? c->parent : nullptr)
            if (c == w) {
                ws().Input().ReleaseCapture();
                break;
            }
    }
    if (w->IsTopLevel()) {
        if (w->onBackend)
            ws().Display().ShowWindow(w->handle, false, false);
        // An invisible window must not stay active. If there is no successor, nothing is active.
        if (ws().Input().Active() == w->handle) {
            Window* next = NextActivation(w);
            ws().Input().SetActive(next ? next->handle : nullptr, false, false);
        }
    }
}

// The common path for moves, sizes and z-order changes. The window may adjust the request first,
// then the geometry, the order, the display and visibility follow, and WM_WINDOWPOSCHANGED reports
// the outcome. False means the window was destroyed on the way. fromDisplay marks a change the
// display itself reported, which must not be sent back to it.
bool ApplyWindowPos(Window* w, HWND after, int x, int y, int cx, int cy, UINT flags, bool fromDisplay)
{
    std::shared_ptr<Window> keep = ws().Find(w->handle);
    WINDOWPOS wp;
    wp.hwnd = w->handle;
    wp.hwndInsertAfter = after;
    // Parts that are not to change are filled with the present values, so the handler sees a
    // complete rectangle.
    wp.x = (flags & SWP_NOMOVE) ? w->rect.left : x;
    wp.y = (flags & SWP_NOMOVE) ? w->rect.top : y;
    wp.cx = (flags & SWP_NOSIZE) ? w->Width() : cx;
    wp.cy = (flags & SWP_NOSIZE) ? w->Height() : cy;
    wp.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendTo(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!w->alive)
            return false;
        // The handler may have changed the flags as well as the rectangle, so both are read back
        // from wp.
        flags = wp.flags;
    }
    // Comes after the handler, so a negative size from it is caught too.
    wp.cx = std::max(0, wp.cx);
    wp.cy = std::max(0, wp.cy);
    RECT old = w->rect;
    RECT nr{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    // Judged by the values and not the flags: a move to the same place causes no repaint and is
    // reported as no move.
    bool moved = nr.left != old.left || nr.top != old.top;
    bool sized = (nr.right - nr.left) != (old.right - old.left) || (nr.bottom - nr.top) != (old.bottom - old.top);
    bool redraw = !(flags & SWP_NOREDRAW);
    bool shown = w->IsShown();

    if (w->IsChild() && shown && (moved || sized) && w->parent->IsShown()) {
        // What the window covered must be painted by whatever lies beneath.
        int e = w->parent->Edge();
        CRgn area;
        area.CreateRectRgn(old.left + e, old.top + e, old.right + e, old.bottom + e);
        // The visible bit is taken away only for this one call, so the painter treats the area as
        // uncovered. No message is sent, and the bit must be back before going on.
        w->style &= ~WS_VISIBLE;
        ws().Paint().Invalidate(w->parent, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        w->style |= WS_VISIBLE;
    }
    w->rect = nr;
    if (moved || sized)
        w->ArrangementChanged();

    bool zChanged = false;
    if (!(flags & SWP_NOZORDER)) {
        if (w->IsChild()) {
            // Children are stored from the bottom of the z-order to the top, so begin() is the
            // lowest and push_back puts a window on top.
            auto& list = w->parent->children;
            auto it = std::find_if(list.begin(), list.end(), [w](const std::shared_ptr<Window>& p) { return p.get() == w; });
            if (it != list.end()) {
                // Holds the window while it is in no list; the erase could otherwise drop its last
                // reference.
                std::shared_ptr<Window> self = *it;
                size_t oldIndex = static_cast<size_t>(it - list.begin());
                list.erase(it);
                if (after == HWND_BOTTOM) {
                    list.insert(list.begin(), self);
                } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
                    list.push_back(self);
                } else {
                    auto pos = std::find_if(list.begin(), list.end(),
                                            [after](const std::shared_ptr<Window>& p) { return p->handle == after; });
                    // Inserting before an entry means lying under it: in [A,B,C], moving A after C
                    // gives [B,A,C]. If `after` is no sibling, the window goes on top.
                    list.insert(pos == list.end() ? list.end() : pos, self);  // just beneath `after`
                }
                // Only a real change of place counts. In [A,B,C], raising C leaves index 2 and
                // needs no repaint; raising B takes it from 1 to 2.
                zChanged = oldIndex != static_cast<size_t>(std::find(list.begin(), list.end(), self) - list.begin());
                if (zChanged)
                    w->ArrangementChanged();
            }
        } else {
            if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
                bool topmost = after == HWND_TOPMOST;
                if (topmost)
                    w->exStyle |= WS_EX_TOPMOST;
                else
                    w->exStyle &= ~WS_EX_TOPMOST;
                if (w->onBackend)
                    ws().Display().SetTopmost(w->handle, topmost);
                ws().RaiseTopLevel(w, true);
            } else if (after == HWND_BOTTOM) {
                ws().RaiseTopLevel(w, false);
            } else {
                ws().RaiseTopLevel(w, true);
                // If the change came from the display, the window is already raised there and only
                // the local order needs updating.
                if (w->onBackend && !fromDisplay)
                    ws().Display().RaiseWindow(w->handle);
            }
        }
    }

    if (w->IsChild()) {
        if (shown && redraw && (moved || sized || zChanged))
            ws().Paint().InvalidateAll(w);
    } else {
        if ((moved || sized) && w->onBackend && !fromDisplay)
            ws().Display().SetWindowRect(w->handle, w->rect);
        // The surface has to fit the new size before its contents are marked for painting. A move
        // alone keeps the contents.
        if (sized) {
            ws().Paint().EnsureSurface(w);
            ws().Paint().InvalidateAll(w);
            ws().Paint().DamageAll(w);
        }
    }
    if ((flags & SWP_FRAMECHANGED) && shown)
        ws().Paint().InvalidateAll(w);

    // Showing wins if both flags are set. Without either, a visible top-level window is still
    // activated unless the flags or its style forbid it.
    if (flags & SWP_SHOWWINDOW)
        ApplyShow(w, true, w->IsTopLevel() && !(flags & SWP_NOACTIVATE) && !(w->exStyle & WS_EX_NOACTIVATE));
    else if (flags & SWP_HIDEWINDOW)
        ApplyShow(w, false, false);
    else if (w->IsTopLevel() && !(flags & SWP_NOACTIVATE) && w->IsShown() && !(w->exStyle & WS_EX_NOACTIVATE))
        ws().Input().SetActive(w->handle, false, false);
    // Showing and activating send messages, and any of them may have destroyed the window.
    if (!w->alive)
        return false;

    WINDOWPOS done = wp;
    // Read from the window again, since handlers that ran meanwhile may have moved it once more.
    done.x = w->rect.left;
    done.y = w->rect.top;
    done.cx = w->Width();
    done.cy = w->Height();
    done.flags = flags & ~(SWP_NOMOVE | SWP_NOSIZE);
    // The flags are set from what happened: a request with a new size equal to the old one is
    // reported with SWP_NOSIZE.
    if (!moved)
        done.flags |= SWP_NOMOVE;
    if (!sized)
        done.flags |= SWP_NOSIZE;
    SendTo(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    return true;
}

}  // namespace sarvo::core

using namespace sarvo::core;

// Builds the window hidden, links it in, lets it accept or refuse creation through its messages,
// and shows it last. Null comes back if the class or parent is unsuitable, a handler refuses, or
// the window is destroyed before the end.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    auto& s = ws();
    // Windows live on a single thread; a call from another one is refused before anything is
    // built.
    if (!s.ClaimUiThread()) {
        std::fprintf(stderr, "sarvo: windows belong to the user-interface thread; CreateWindowEx refused\n");
        return nullptr;
    }
    s.Display();
    if (!className)
        return nullptr;
    std::shared_ptr<const WindowClass> cls;
    // A value up to 0xFFFF is an atom number and not a pointer, so it must not be read as a
    // string.
    if (reinterpret_cast<uintptr_t>(className) > 0xFFFF)
        cls = WindowClassTable::Get().Find(className);
    if (!cls)
        return nullptr;
    Window* parentW = nullptr;
    HWND owner = nullptr;
    if (style & WS_CHILD) {
        // A child needs a live parent on this thread. For a top-level window the same argument
        // names the owner, which is raised to its own top-level window; an unusable one just means
        // no owner.
        parentW = Own(parent);
        if (!parentW)
            return nullptr;
    } else if (parent && !s.IsDesktop(parent)) {
        if (Window* p = Own(parent))
            owner = p->TopLevel()->handle;
    }

    auto w = std::make_shared<Window>();
    w->cls = cls;
    w->proc = cls->proc;
    // Visibility is held back until the end. With the bit already set, ApplyShow would find
    // nothing to change and skip the message and the painting.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->parent = parentW;
    w->owner = owner;
    // The argument is a control id for children only; for a top-level window it means a menu, and
    // the id stays 0.
    w->id = parentW ? reinterpret_cast<UINT_PTR>(menuOrId) : 0;
    w->threadId = WindowSystem::CurrentThreadId();
    w->seq = s.NextSeq();
    w->text = windowName ? windowName : "";
    w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    if (!parentW) {
        SIZE screen = s.Display().ScreenSize();
        if (x == CW_USEDEFAULT) {
            // Steps of 24 pixels that start over after eight windows: the third one lands at 88,88
            // and the ninth again at 40,40. A default x also replaces the y passed in.
            x = 40 + 24 * (g_cascade % 8);
            y = 40 + 24 * (g_cascade % 8);
            ++g_cascade;
        }
        // A default width sets the height too: on a 1920x1080 screen the window becomes 960x540.
        if (width == CW_USEDEFAULT) {
            width = screen.cx / 2;
            height = screen.cy / 2;
        }
    } else {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    }
    // Negative sizes become 0, so the rectangle is never inverted.
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->normalRect = w->rect;
    // The handle comes before linking and messages, since both the handlers and the failure paths
    // find the window through it.
    HWND h = s.NewHandle(w);
    if (parentW) {
        // The end of the list is the top, so a new child lies above its siblings.
        parentW->children.push_back(w);
        w->ArrangementChanged();
    }
    else
        s.AddTopLevel(w.get());
    if (CWnd* pending = PendingCreateObject()) {
        // Emptied before attaching, so that a window created from within does not pick up the same
        // object. Attaching ahead of WM_NCCREATE lets the object see the first messages.
        PendingCreateObject() = nullptr;
        AttachObject(w.get(), pending);
    }
    if (!parentW) {
        sarvo::BackendWindowDesc desc;
        desc.rect = w->rect;
        desc.title = w->text;
        desc.owner = owner;
        desc.topmost = (exStyle & WS_EX_TOPMOST) != 0;
        desc.toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
        desc.resizable = (style & WS_THICKFRAME) != 0;
        desc.popupMenu = (exStyle & WS_EX_NOACTIVATE) != 0;
        w->onBackend = s.Display().CreateWindow(h, desc);
    }

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = w->Width();
    cs.cy = w->Height();
    // The handler gets the style as requested, WS_VISIBLE included, although the window itself
    // does not have that bit yet. The position is the one left after defaults were filled in.
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // 0 from WM_NCCREATE or -1 from WM_CREATE refuses the window, and the usual teardown then
    // runs. If a handler has already destroyed it, that call finds nothing to do. The shared
    // pointer w keeps the object readable for the alive checks.
    if (!SendTo(w.get(), WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !w->alive) {
        DestroyWindow(h);
        return nullptr;
    }
    if (SendTo(w.get(), WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !w->alive) {
        DestroyWindow(h);
        return nullptr;
    }
    w->created = true;
    if (parentW && !(exStyle & WS_EX_NOPARENTNOTIFY) && parentW->alive)
        SendTo(parentW, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(h));
    if (!w->alive)
        return nullptr;
    SendTo(w.get(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
    // WM_MOVE gives the client origin: for a child in the parent's client coordinates, so 10,20
    // with an edge of 2 becomes 12,22, and for a top-level window on the screen.
    POINT o = parentW ? POINT{w->rect.left + w->Edge(), w->rect.top + w->Edge()} : w->ClientOriginOnScreen();
    SendTo(w.get(), WM_MOVE, 0, PackPoint(o.x, o.y));
    if (w->alive && (style & WS_VISIBLE))
        ApplyShow(w.get(), true, !parentW && !(exStyle & WS_EX_NOACTIVATE));
    return w->alive ? h : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

// Takes down owned windows, hides this one, moves the focus away, tells the parent and then
// destroys the tree. It works only from the window's own thread.
BOOL DestroyWindow(HWND hwnd)
{
    Window* w = Own(hwnd);
    if (!w)
        return FALSE;
    // A handler that destroys the window again during teardown gets TRUE and changes nothing.
    if (w->destroying)
        return TRUE;
    std::shared_ptr<Window> keep = ws().Find(hwnd);
    // Set before other windows are touched, so handlers that lead back here stop at the check
    // above.
    w->destroying = true;
    // Owned windows go first.
    for (Window* t : ws().OwnedBy(hwnd))
        if (t->threadId == w->threadId && t->alive && !t->destroying)
            DestroyWindow(t->handle);
    // Hiding while the window is still whole repaints what lay beneath and passes on the
    // activation.
    if (w->style & WS_VISIBLE)
        ApplyShow(w, false, false);
    ws().Input().FocusLeaving(w);
    // Only the window the caller named is announced to its parent; descendants go in DestroyTree
    // without a notice. A parent that is itself being destroyed is not told.
    if (w->IsChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent->alive && !w->parent->destroying)
        SendTo(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(hwnd));
    DestroyTree(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return hwnd && (ws().IsDesktop(hwnd) || ws().Live(hwnd) != nullptr); }

BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w)
        return ws().IsDesktop(hwnd);
    // A window counts as visible only if its ancestors up to the top-level window are visible too;
    // the owner plays no part.
    for (Window* x = w; x; x = x->IsChild() ? x->parent : nullptr)
        if (!(x->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    // Looks at the window's own bit; a disabled parent does not count here.
    return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    return w && w->maximized;
}

// True at any depth of nesting. A window is not its own child, and the walk ends at the top-level
// window, so owned windows do not count.
BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w || !parent)
        return FALSE;
    for (Window* p = w->IsChild() ? w->parent : nullptr; p; p = p->IsChild() ? p->parent : nullptr)
        if (p->handle == parent)
            return TRUE;
    return FALSE;
}

// Turns a show command into changes of the minimized, maximized and visible states. The result is
// whether the visible bit was set before the call, not whether the command worked.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    Window* w = Own(hwnd);
    if (!w)
        return FALSE;
    BOOL was = (w->style & WS_VISIBLE) != 0;
    bool top = w->IsTopLevel();
    bool canActivate = top && !(w->exStyle & WS_EX_NOACTIVATE);
    // Leaves the maximized flag alone, so a window that was maximized before being minimized
    // returns to that state. Its contents are marked again for painting and for the display.
    auto restoreFromMin = [&] {
        if (w->minimized) {
            w->minimized = false;
            if (w->onBackend)
                ws().Display().SetMinimized(hwnd, false);
            SendTo(w, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                   MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
            ws().Paint().InvalidateAll(w);
            ws().Paint().DamageAll(w);
        }
    };
    switch (cmd) {
    case SW_HIDE:
        ApplyShow(w, false, false);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        if (top) {
            bool wasMin = w->minimized;
            restoreFromMin();
            // SW_RESTORE undoes one step: a minimized window that was maximized becomes maximized
            // again, and the next restore takes it to normalRect. The other two commands go to
            // normalRect at once.
            if (w->maximized && (cmd == SW_RESTORE ? !wasMin : true)) {
                w->maximized = false;
                RECT n = w->normalRect;
                ApplyWindowPos(w, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top,
                               SWP_NOZORDER | SWP_NOACTIVATE, false);
            }
        }
        ApplyShow(w, true, canActivate);
        break;
    case SW_SHOW:
        ApplyShow(w, true, canActivate);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        ApplyShow(w, true, false);
        break;
    case SW_SHOWMAXIMIZED:
        if (top) {
            restoreFromMin();
            if (!w->maximized) {
                // Must be saved before the move below overwrites rect; restoring relies on it.
                w->normalRect = w->rect;
                w->maximized = true;
                RECT wa = ws().Display().WorkArea();
                ApplyWindowPos(w, nullptr, wa.left, wa.top, wa.right - wa.left, wa.bottom - wa.top,
                               SWP_NOZORDER | SWP_NOACTIVATE, false);
            }
        }
        ApplyShow(w, true, canActivate);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        // Child windows have no minimized state here, so the command just hides them.
        if (!top) {
            ApplyShow(w, false, false);
            break;
        }
        // A minimized window keeps its visible bit, so it is shown first, without activation.
        ApplyShow(w, true, false);
        if (!w->minimized) {
            w->minimized = true;
            if (w->onBackend)
                ws().Display().SetMinimized(hwnd, true);
            ws().Input().FocusLeaving(w);
            SendTo(w, WM_SIZE, SIZE_MINIMIZED, 0);
            // A minimized window should not stay active, so the next candidate takes over, or
            // none.
            if (ws().Input().Active() == hwnd) {
                Window* next = NextActivation(w);
                ws().Input().SetActive(next ? next->handle : nullptr, false, false);
            }
        }
        break;
    default:
        return was;
    }
    return was;
}

// Returns whether the window was disabled before, so 0 can also be the answer after success.
// WM_ENABLE is sent only on a real change, after the bit has been set.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = Own(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    // Compares "was disabled" with "shall be disabled". Negating enable turns any nonzero value
    // into a plain 0 first.
    if (wasDisabled == !enable)
        return wasDisabled;
    // A disabled window must not go on taking keys or mouse, so focus and its own capture are
    // given up before it is told.
    if (!enable) {
        w->style |= WS_DISABLED;
        ws().Input().FocusLeaving(w);
        if (ws().Input().Capture() == hwnd)
            ws().Input().ReleaseCapture();
    } else {
        w->style &= ~WS_DISABLED;
    }
    SendTo(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    Window* w = Own(hwnd);
    if (!w)
        return FALSE;
    return ApplyWindowPos(w, nullptr, x, y, width, height,
                          SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW), false);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Own(hwnd);
    if (!w)
        return FALSE;
    return ApplyWindowPos(w, insertAfter, x, y, cx, cy, flags, false);
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Without SWP_NOACTIVATE, a visible top-level window is activated as well as raised, unless
    // its style forbids it.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* p)
{
    Window* w = ws().Live(hwnd);
    if (!w || !p)
        return FALSE;
    p->length = sizeof(WINDOWPLACEMENT);
    p->flags = 0;
    // Minimized is tested first because a window can be both; the flag set below then records that
    // it returns to maximized.
    if (w->minimized)
        p->showCmd = SW_SHOWMINIMIZED;
    else if (w->maximized)
        p->showCmd = SW_SHOWMAXIMIZED;
    else if (w->style & WS_VISIBLE)
        p->showCmd = SW_SHOWNORMAL;
    else
        p->showCmd = SW_HIDE;
    if (w->minimized && w->maximized)
        p->flags |= WPF_RESTORETOMAXIMIZED;
    p->ptMinPosition = POINT{-1, -1};
    p->ptMaxPosition = POINT{-1, -1};
    p->rcNormalPosition = w->IsTopLevel() && (w->maximized || w->minimized) ? w->normalRect : w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* p)
{
    Window* w = Own(hwnd);
    if (!w || !p)
        return FALSE;
    RECT r = p->rcNormalPosition;
    // While the window is maximized or minimized only the rectangle to return to is replaced; its
    // present place stays until ShowWindow restores it.
    if (w->maximized || w->minimized)
        w->normalRect = r;
    else
        ApplyWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE,
                       false);
    ShowWindow(hwnd, static_cast<int>(p->showCmd));
    return TRUE;
}

HWND GetParent(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w)
        return nullptr;
    // A child reports its parent, a top-level window its owner, which may be null.
    return w->IsChild() ? w->parent->handle : w->owner;
}

// Moves a child, with its rect unchanged, to the top of another parent's children. Returns the old
// parent, or null if the move is refused. A parent from inside the window's own subtree is
// refused, as it would close a loop.
HWND SetParent(HWND hwnd, HWND newParent)
{
    Window* w = Own(hwnd);
    if (!w)
        return nullptr;
    HWND old = GetParent(hwnd);
    if (!w->IsChild() || !newParent)
        return nullptr;  // only child windows move between parents
    Window* p = Own(newParent);
    if (!p || p == w || IsChild(hwnd, newParent))
        return nullptr;
    bool visible = (w->style & WS_VISIBLE) != 0;
    // Hidden under the old parent, so that the area it leaves there is repainted before the link
    // is cut.
    if (visible)
        ApplyShow(w, false, false);
    auto& siblings = w->parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [w](const std::shared_ptr<Window>& x) { return x.get() == w; });
    // Keeps the window alive between the two lists, as the lists hold the owning references.
    std::shared_ptr<Window> self = *it;
    siblings.erase(it);
    // Called once with the old parent still linked and once with the new one, so both sides learn
    // of the change.
    w->ArrangementChanged();
    w->parent = p;
    p->children.push_back(self);
    w->ArrangementChanged();
    if (visible)
        ApplyShow(w, true, false);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = ws().Live(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->IsChild() ? w->parent->handle : ws().Desktop();
    case GA_ROOT:
        return w->TopLevel()->handle;
    // Climbs from owner to owner. The loop ends because SetWindowLongPtr refuses an owner that
    // would lead back to the window.
    case GA_ROOTOWNER: {
        Window* t = w->TopLevel();
        while (Window* o = ws().Live(t->owner))
            t = o;
        return t->handle;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = ws().Live(hwnd);
    if (!w)
        return nullptr;
    // Sibling lists from the top of the z-order down.
    std::vector<Window*> list;
    if (cmd == GW_CHILD) {
        if (w->children.empty())
            return nullptr;
        // The last child in storage is the topmost one, which is what GW_CHILD asks for.
        return w->children.back()->handle;
    }
    if (cmd == GW_OWNER)
        return w->IsTopLevel() ? w->owner : nullptr;
    if (cmd == GW_ENABLEDPOPUP) {
        Window* p = ws().Live(w->lastActivePopup);
        return p && p->IsShown() && !(p->style & WS_DISABLED) ? p->handle : nullptr;
    }
    if (w->IsChild())
        for (auto it = w->parent->children.rbegin(); it != w->parent->children.rend(); ++it)
            list.push_back(it->get());
    else
        list = TopLevelsOfThread(w->threadId);
    // With children stored as [A,B,C] the list reads C, B, A, so the next window after B is A,
    // further down, and the previous one is C.
    auto it = std::find(list.begin(), list.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST: return list.empty() ? nullptr : list.front()->handle;
    case GW_HWNDLAST: return list.empty() ? nullptr : list.back()->handle;
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return (it == list.end() || it == list.begin()) ? nullptr : (*(it - 1))->handle;
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    // Without a parent the question is about the calling thread's top-level windows, whose list
    // already starts at the top.
    if (!hwnd || ws().IsDesktop(hwnd)) {
        auto tops = TopLevelsOfThread(WindowSystem::CurrentThreadId());
        return tops.empty() ? nullptr : tops.front()->handle;
    }
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() { return ws().Desktop(); }

HWND GetLastActivePopup(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w)
        return nullptr;
    Window* p = ws().Live(w->TopLevel()->lastActivePopup);
    // If the remembered popup is gone or hidden, the top-level window itself is the answer.
    return p && p->IsShown() ? p->handle : w->TopLevel()->handle;
}

// Looks at direct children only, from the bottom of the z-order up. If several share an id, the
// lowest one is found.
HWND GetDlgItem(HWND parent, int id)
{
    Window* p = ws().Live(parent);
    if (!p)
        return nullptr;
    for (auto& c : p->children)
        if (c->alive && static_cast<int>(c->id) == id)
            return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

// Negative indexes name fixed fields, and others are byte offsets into the class's extra bytes. 0
// can be a stored value as well as a sign of failure.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = ws().Live(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->cls ? w->cls->instance : nullptr);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->parent->handle : w->owner);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    case GWLP_USERDATA: return w->userData;
    default:
        // The whole value must fit: with 16 extra bytes and an 8-byte LONG_PTR, 8 is the last
        // valid offset. It is copied bytewise because an offset need not be aligned.
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        return 0;
    }
}

// Changes one field and returns its former value, or 0 on failure. Style changes are announced
// before and after, and the first message lets the window alter the new value.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Own(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE: {
        STYLESTRUCT ss{w->style, static_cast<DWORD>(value)};
        SendTo(w, WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&ss));
        // A window stays a child or a top-level window for its whole life.
        ss.styleNew = (ss.styleNew & ~(WS_CHILD | WS_POPUP)) | (w->style & (WS_CHILD | WS_POPUP));
        bool visibleChange = ((w->style ^ ss.styleNew) & WS_VISIBLE) != 0;
        // The old visible bit is kept here and switched later by ApplyShow, which brings the
        // messages and repainting. If the bit were changed now, ApplyShow would see no difference
        // and do nothing.
        DWORD keepVisible = w->style & WS_VISIBLE;
        w->style = (ss.styleNew & ~WS_VISIBLE) | keepVisible;
        // A window that becomes disabled this way has to give up the focus, as in EnableWindow.
        if ((w->style & WS_DISABLED) && !(ss.styleOld & WS_DISABLED))
            ws().Input().FocusLeaving(w);
        SendTo(w, WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&ss));
        if (visibleChange && w->alive)
            ApplyShow(w, (ss.styleNew & WS_VISIBLE) != 0, false);
        break;
    }
    case GWL_EXSTYLE: {
        STYLESTRUCT ss{w->exStyle, static_cast<DWORD>(value)};
        SendTo(w, WM_STYLECHANGING, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&ss));
        w->exStyle = ss.styleNew;
        // Compared after the handler had its say, so the display is told only if the topmost bit
        // really changed.
        if (w->IsTopLevel() && ((ss.styleOld ^ ss.styleNew) & WS_EX_TOPMOST)) {
            if (w->onBackend)
                ws().Display().SetTopmost(hwnd, (ss.styleNew & WS_EX_TOPMOST) != 0);
            ws().RaiseTopLevel(w, true);
        }
        SendTo(w, WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&ss));
        break;
    }
    case GWLP_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_ID:
        w->id = static_cast<UINT_PTR>(value);
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    case GWLP_HWNDPARENT:
        if (w->IsTopLevel()) {
            // A null or foreign window leaves no owner; a child handle stands for its top-level
            // window.
            Window* o = Own(reinterpret_cast<HWND>(value));
            if (o)
                o = o->TopLevel();
            // No window may end up owning itself.
            for (Window* x = o; x; x = ws().Live(x->owner))
                if (x == w)
                    return 0;
            ws().SetOwner(w, o ? o->handle : nullptr);
        }
        break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size())
            std::memcpy(w->extra.data() + index, &value, sizeof value);
        else
            return 0;
    }
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }

// Styles pass through DWORD so that the top bit is not sign-extended: WS_POPUP stays 0x80000000 in
// a 64-bit value. Other indexes keep the sign of a negative number.
LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    LONG_PTR v = value;
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        v = static_cast<LONG_PTR>(static_cast<DWORD>(value));
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, v));
}

// A second call with the same name replaces the value. The window only stores the handle and does
// not free it, so the caller stays responsible for what it refers to.
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data)
{
    Window* w = Own(hwnd);
    if (!w || !name)
        return FALSE;
    w->props[name] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name)
{
    Window* w = ws().Live(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    return it == w->props.end() ? nullptr : it->second;
}

// Hands the stored handle back, so the caller can free what it stands for.
HANDLE RemoveProp(HWND hwnd, LPCSTR name)
{
    Window* w = Own(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end())
        return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Emptied first, so the caller has a valid string even if the window is gone or does not
    // answer the message.
    buffer[0] = '\0';
    if (!ws().Live(hwnd))
        return 0;
    // Goes by message so that a window can supply its own text, and so that windows of another
    // thread are asked on their thread.
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    if (!ws().Live(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!ws().Live(hwnd))
        return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

// On success the handle passed in is used up: its shape is copied and the region deleted, so the
// caller must not touch it again. On failure the caller still owns it. A null region removes the
// shape.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    Window* w = Own(hwnd);
    if (!w)
        return 0;
    std::unique_ptr<CRgn> shape;
    if (region) {
        CRgn* r = CRgn::FromHandle(region);
        if (!r)
            return 0;
        shape = std::make_unique<CRgn>();
        shape->CopyRgn(r);
        // The window owns the region now, as the platform does.
        ::DeleteObject(region);
    }
    bool shown = w->IsShown();
    if (w->IsChild() && shown && w->parent->IsShown()) {
        int e = w->parent->Edge();
        CRgn area;
        area.CreateRectRgn(w->rect.left + e, w->rect.top + e, w->rect.right + e, w->rect.bottom + e);
        // The same brief hiding as in ApplyWindowPos: what lies beneath must be repainted where
        // the old shape covered it.
        w->style &= ~WS_VISIBLE;
        ws().Paint().Invalidate(w->parent, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        w->style |= WS_VISIBLE;
    }
    w->shape = std::move(shape);
    // Must follow the assignment, as it works from the window's new shape.
    sarvo::core::UpdateDisplayShape(w);
    if (redraw && shown)
        ws().Paint().InvalidateAll(w);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region)
{
    Window* w = ws().Live(hwnd);
    CRgn* r = CRgn::FromHandle(region);
    // A window without a shape gives ERROR, and the caller's region is left as it was.
    if (!w || !r || !w->shape)
        return ERROR;
    return r->CopyRgn(w->shape.get());
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    Window* w = Own(hwnd);
    if (!w || w->IsChild() || !(w->exStyle & WS_EX_LAYERED))
        return FALSE;
    // Alpha changes only if its flag is given, but the colour key is set on each call: leaving out
    // LWA_COLORKEY turns it off.
    if (flags & LWA_ALPHA) {
        w->alpha = alpha;
        sarvo::core::UpdateDisplayOpacity(w);
    }
    w->colorKeyOn = (flags & LWA_COLORKEY) != 0;
    w->colorKey = key;
    if (w->onBackend)
        ws().Display().SetColorKey(hwnd, w->colorKeyOn, key);
    return TRUE;
}

BOOL DragAcceptFiles(HWND hwnd, BOOL accept)
{
    Window* w = Own(hwnd);
    if (!w)
        return FALSE;
    if (accept)
        w->exStyle |= WS_EX_ACCEPTFILES;
    else
        w->exStyle &= ~WS_EX_ACCEPTFILES;
    return TRUE;
}

// Visits descendants at all levels, topmost first and each window ahead of its own children. FALSE
// means the callback stopped the walk or the arguments were unusable.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
    Window* p = ws().Live(parent);
    if (!p || !proc)
        return FALSE;
    // Collected in full before the first callback, because a callback may destroy or reorder
    // windows. Those gone by their turn are skipped.
    std::vector<HWND> all;
    // A lambda cannot name itself, so it is passed to itself for the recursion.
    auto collect = [&](auto&& self, Window* w) -> void {
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
            all.push_back((*it)->handle);
            self(self, it->get());
        }
    };
    collect(collect, p);
    for (HWND h : all)
        if (IsWindow(h) && !proc(h, param))
            return FALSE;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    if (!proc)
        return FALSE;
    std::vector<HWND> all;
    // Lists the user-interface thread's windows whichever thread asks.
    for (Window* t : TopLevelsOfThread(ws().UiThread()))
        all.push_back(t->handle);
    for (HWND h : all)
        if (IsWindow(h) && !proc(h, param))
            return FALSE;
    return TRUE;
}

// The desktop window's rectangles are the whole screen.
static bool DesktopRect(HWND hwnd, LPRECT rect)
{
    // False sends the caller on to its lookup for ordinary windows.
    if (!ws().IsDesktop(hwnd))
        return false;
    SIZE s = ws().Display().ScreenSize();
    *rect = RECT{0, 0, s.cx, s.cy};
    return true;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    if (!rect)
        return FALSE;
    if (DesktopRect(hwnd, rect))
        return TRUE;
    Window* w = ws().Live(hwnd);
    if (!w)
        return FALSE;
    *rect = RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    if (!rect)
        return FALSE;
    if (DesktopRect(hwnd, rect))
        return TRUE;
    Window* w = ws().Live(hwnd);
    if (!w)
        return FALSE;
    // In screen coordinates and frame included, unlike GetClientRect, whose origin is 0,0.
    POINT o = w->WindowOriginOnScreen();
    *rect = RECT{o.x, o.y, o.x + w->Width(), o.y + w->Height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    if (!point)
        return FALSE;
    // The desktop's client area is the screen, so the point is already right.
    if (ws().IsDesktop(hwnd))
        return TRUE;
    Window* w = ws().Live(hwnd);
    if (!w)
        return FALSE;
    POINT o = w->ClientOriginOnScreen();
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    if (!point)
        return FALSE;
    if (ws().IsDesktop(hwnd))
        return TRUE;
    Window* w = ws().Live(hwnd);
    if (!w)
        return FALSE;
    // The exact reverse of ClientToScreen, using the same origin.
    POINT o = w->ClientOriginOnScreen();
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// Shifts points between two client areas by way of the screen; a null window means screen
// coordinates. From an origin of 100,50 to one of 30,20, each point moves by +70,+30. The packed
// shift is returned, so 0 means either failure or no shift. With null points only the shift is
// worked out.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT a{0, 0}, b{0, 0};
    if (from && !ClientToScreen(from, &a))
        return 0;
    if (to && !ClientToScreen(to, &b))
        return 0;
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<short>(dx), static_cast<short>(dy));
}

HWND WindowFromPoint(POINT screen)
{
    Window* top = ws().Input().TopLevelAt(screen);
    if (!top)
        return nullptr;
    auto hit = ws().Input().HitTestTop(top, screen);
    return hit.window ? hit.window->handle : nullptr;
}

// Tests direct children from the top down. A point outside the client area gives null; one inside
// that hits no child gives the parent itself.
HWND ChildWindowFromPoint(HWND parent, POINT client)
{
    Window* p = ws().Live(parent);
    if (!p)
        return nullptr;
    if (client.x < 0 || client.y < 0 || client.x >= p->ClientWidth() || client.y >= p->ClientHeight())
        return nullptr;
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
        Window* c = it->get();
        // The point is turned into the child's own coordinates first: x 25 over a child at left 10
        // is tested as 15.
        if (c->ContainsWindowPoint(POINT{client.x - c->rect.left, client.y - c->rect.top}))
            return c->handle;
    }
    return parent;
}

WORD RegisterClass(const WNDCLASS* wc)
{
    static WORD atom = 0xC000;
    // The counter moves on only after a successful registration, and 0 is kept as the sign of
    // failure.
    if (!wc || !WindowClassTable::Get().Register(*wc))
        return 0;
    return atom++;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    return className && WindowClassTable::Get().Unregister(className) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc)
{
    if (!className || !wc)
        return FALSE;
    auto cls = WindowClassTable::Get().Find(className);
    if (!cls)
        return FALSE;
    *wc = WNDCLASS{};
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbWndExtra = cls->wndExtra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    // This is the caller's own pointer and not a copy, so it is good only as long as that string
    // is.
    wc->lpszClassName = className;
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    Window* w = ws().Live(hwnd);
    if (!w || !w->cls || !buffer || size <= 0)
        return 0;
    // Leaves room for the terminator, and longer names are cut: "Button" in a buffer of 5 becomes
    // "Butt", with 4 returned.
    int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
    std::memcpy(buffer, w->cls->name.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

UINT GetClassStyle(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    return w && w->cls ? w->cls->style : 0;
}

HCURSOR GetClassCursor(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    return w && w->cls ? w->cls->cursor : nullptr;
}

HBRUSH GetClassBackground(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    return w && w->cls ? w->cls->background : nullptr;
}
