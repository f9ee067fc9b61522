// Input calls: focus, activation, capture, mouse tracking, key state and cursors.

#include "platform/core/WinApi.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"

using sarvo::CursorShape;
using sarvo::core::Window;
using sarvo::core::WindowSystem;

namespace {

// Focus, activation, capture, key and cursor state live in the object reached here. The functions
// below keep none of their own: they check the handle, pointer or thread where that matters and
// pass the call on.
WindowSystem& ws() { return WindowSystem::Get(); }

struct CursorName {
    uintptr_t id;
    CursorShape shape;
};

// Cursor handles are the standard cursor numbers themselves.
const CursorName kCursors[] = {
    {32512, CursorShape::Arrow},    {32513, CursorShape::IBeam},    {32514, CursorShape::Wait},
    {32515, CursorShape::Cross},    {32516, CursorShape::Arrow},    {32642, CursorShape::SizeNWSE},
    {32643, CursorShape::SizeNESW}, {32644, CursorShape::SizeWE},   {32645, CursorShape::SizeNS},
    {32646, CursorShape::SizeAll},  {32648, CursorShape::No},       {32649, CursorShape::Hand},
    {32650, CursorShape::AppStarting},
};

}  // namespace

namespace sarvo::core {

// The first entry with the shape wins. Arrow is listed under 32512 and 32516, so it gives 32512; a
// shape without an entry gives null.
HCURSOR CursorHandle(CursorShape shape)
{
    for (const auto& c : kCursors)
        if (c.shape == shape)
            return HandleFromIndex<HCURSOR>(c.id);
    return nullptr;
}

// The reverse lookup. 32516 also reads as Arrow, and a handle outside the table falls back to
// Arrow, so callers need no case for an unknown cursor.
CursorShape CursorShapeOf(HCURSOR cursor)
{
    uintptr_t id = IndexFromHandle(cursor);
    for (const auto& c : kCursors)
        if (c.id == id)
            return c.shape;
    return CursorShape::Arrow;
}

}  // namespace sarvo::core

HWND SetFocus(HWND hwnd) { return ws().Input().SetFocus(hwnd); }

// The stored focus may name a window that is gone, so it is handed out only while it still
// resolves.
HWND GetFocus() { return ws().Live(ws().Input().Focus()) ? ws().Input().Focus() : nullptr; }

HWND SetActiveWindow(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return nullptr;
    // Activation belongs to top-level windows, so a child handle is traded for its top-level one
    // first. If that one is hidden or disabled, the present activation stays untouched.
    w = w->TopLevel();
    if (!w->IsShown() || (w->style & WS_DISABLED))
        return nullptr;
    return ws().Input().SetActive(w->handle, false, false);
}

HWND GetActiveWindow() { return ws().Live(ws().Input().Active()) ? ws().Input().Active() : nullptr; }

HWND GetForegroundWindow() { return GetActiveWindow(); }

// A null result does not by itself prove failure, so the active window is compared with hwnd as
// well.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd; }

HWND SetCapture(HWND hwnd)
{
    Window* w = ws().Live(hwnd);
    // Capture is granted only to a live window of the calling thread; otherwise the current
    // capture is left alone.
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return nullptr;
    return ws().Input().SetCapture(hwnd);
}

BOOL ReleaseCapture()
{
    ws().Input().ReleaseCapture();
    return TRUE;
}

HWND GetCapture() { return ws().Live(ws().Input().Capture()) ? ws().Input().Capture() : nullptr; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) { return ws().Input().TrackMouse(track); }

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT track) { return ws().Input().TrackMouse(track); }

short GetKeyState(int vk) { return ws().Input().KeyState(vk); }

// Keeps bit 15, the "down now" bit, and drops the others, such as the toggle state that
// GetKeyState may carry. A held key gives -32768.
short GetAsyncKeyState(int vk) { return static_cast<short>(ws().Input().KeyState(vk) & 0x8000); }

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = ws().Input().Cursor();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    ws().Input().SetCursorPos(POINT{x, y});
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // A value up to 0xFFFF is a cursor number; anything larger would be a pointer to a resource
    // name.
    if (instance || id > 0xFFFF)
        return nullptr;  // only the standard cursors exist
    for (const auto& c : kCursors)
        if (c.id == id)
            return HandleFromIndex<HCURSOR>(id);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) { return ws().Input().SetCursor(cursor); }

HCURSOR GetCursor() { return ws().Input().CurrentCursor(); }

namespace sarvo {

bool SetClipboardText(const std::string& utf8) { return GetBackend().SetClipboardText(utf8); }

std::string GetClipboardText() { return GetBackend().GetClipboardText(); }

bool HasClipboardText() { return GetBackend().HasClipboardText(); }

}  // namespace sarvo
