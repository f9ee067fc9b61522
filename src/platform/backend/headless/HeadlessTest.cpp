/*
 * Plays the user and the display for tests by building BackendEvents, injecting them into the
 * headless backend and pumping the message loop. Pointer and key calls share the held modifiers
 * and buttons, which must be updated before an event is built because the event copies them. The
 * query calls inject nothing: they read the backend's state, and those about a top-level window
 * fall back to an empty value when the backend has no record of it. Access goes through B(), which
 * installs the headless backend if another one is current.
 */
#include "platform/backend/headless/HeadlessTest.h"

#include <deque>
#include <memory>
#include <mutex>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/MessageBox.h"

namespace sarvo::headless {

namespace {

// Held state outlives each call: a KeyDown or MouseDown without its Up still marks the events of
// later calls.
unsigned g_modifiers = 0;
unsigned g_buttons = 0;

HeadlessBackend& B()
{
    HeadlessBackend* b = Backend();
    return b ? *b : Install();
}

BackendEvent Pointer(BackendEvent::Type type, int x, int y)
{
    BackendEvent e;
    e.type = type;
    e.screen = POINT{x, y};
    // The target is looked up when the event is built, so windows must already be in place.
    e.window = B().WindowAt(e.screen);
    e.modifiers = g_modifiers;
    e.buttons = g_buttons;
    return e;
}

void Send(const BackendEvent& e)
{
    B().Inject(e);
    Pump();
}

// Other keys give 0, which leaves g_modifiers unchanged in both KeyDown and KeyUp.
unsigned ModifierOf(UINT vk)
{
    switch (vk) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: return kModShift;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: return kModCtrl;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU: return kModAlt;
    default: return 0;
    }
}

}  // namespace

HeadlessBackend* Backend() { return dynamic_cast<HeadlessBackend*>(&GetBackend()); }

HeadlessBackend& Install()
{
    if (HasBackend())
        if (auto* b = dynamic_cast<HeadlessBackend*>(&GetBackend()))
            return *b;
    auto fresh = std::make_unique<HeadlessBackend>();
    // Taken before the move, which leaves fresh empty.
    HeadlessBackend* raw = fresh.get();
    SetBackend(std::move(fresh));
    return *raw;
}

void Pump()
{
    if (InMenuLoop())  // the menu loop reads the queue itself and is running beneath us
        return;
    MSG msg;
    // Bounded, so that a window that repaints itself for ever cannot hang a test.
    for (int i = 0; i < 100000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        // PM_REMOVE has taken the quit message off the queue, so it is posted again with its exit
        // code for the loop outside. Without the return this loop would fetch it again.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!PreTranslateThreadMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

void MouseMove(int x, int y) { Send(Pointer(BackendEvent::MouseMove, x, y)); }

void MouseDown(int x, int y, MouseButton button)
{
    // Button value n uses bit n - 1: 1 gives mask 1, 3 gives mask 4. Set first, so the press event
    // counts its own button as held.
    g_buttons |= 1u << (static_cast<int>(button) - 1);
    BackendEvent e = Pointer(BackendEvent::MouseDown, x, y);
    e.button = button;
    Send(e);
}

void MouseUp(int x, int y, MouseButton button)
{
    // Cleared first, so the release event lists only the buttons still down.
    g_buttons &= ~(1u << (static_cast<int>(button) - 1));
    BackendEvent e = Pointer(BackendEvent::MouseUp, x, y);
    e.button = button;
    Send(e);
}

void Click(int x, int y, MouseButton button)
{
    MouseMove(x, y);
    MouseDown(x, y, button);
    MouseUp(x, y, button);
}

void DoubleClick(int x, int y)
{
    Click(x, y);
    // The second press is built by hand because MouseDown does not set clicks. The window receives
    // move, down, up, down with clicks 2, up.
    g_buttons |= 1u;
    BackendEvent e = Pointer(BackendEvent::MouseDown, x, y);
    e.button = MouseButton::Left;
    e.clicks = 2;
    Send(e);
    MouseUp(x, y);
}

void Wheel(int x, int y, int delta, bool horizontal)
{
    BackendEvent e = Pointer(BackendEvent::MouseWheel, x, y);
    e.wheelDelta = delta;
    e.horizontal = horizontal;
    Send(e);
}

void Drag(int fromX, int fromY, int toX, int toY, int steps)
{
    MouseMove(fromX, fromY);
    MouseDown(fromX, fromY);
    if (steps < 1)
        steps = 1;
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10 in
    // 4 steps gives 2, 5, 7, 10.
    for (int i = 1; i <= steps; ++i)
        MouseMove(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    MouseUp(toX, toY);
}

void MouseLeaveAll()
{
    BackendEvent e;
    e.type = BackendEvent::MouseLeave;
    e.window = B().WindowAt(B().CursorPos());
    Send(e);
}

void KeyDown(UINT vk)
{
    // Updated before the event is built, so pressing Shift already reports Shift as held; KeyUp
    // likewise reports it as gone.
    g_modifiers |= ModifierOf(vk);
    BackendEvent e;
    e.type = BackendEvent::KeyDown;
    e.window = B().Focused();
    e.vk = vk;
    e.modifiers = g_modifiers;
    Send(e);
}

void KeyUp(UINT vk)
{
    g_modifiers &= ~ModifierOf(vk);
    BackendEvent e;
    e.type = BackendEvent::KeyUp;
    e.window = B().Focused();
    e.vk = vk;
    e.modifiers = g_modifiers;
    Send(e);
}

void KeyPress(UINT vk)
{
    KeyDown(vk);
    KeyUp(vk);
}

void Type(const std::string& utf8)
{
    // The whole string travels as one event, with no KeyDown or KeyUp around it.
    BackendEvent e;
    e.type = BackendEvent::Text;
    e.window = B().Focused();
    e.text = utf8;
    e.modifiers = g_modifiers;
    Send(e);
}

void RequestClose(HWND top)
{
    BackendEvent e;
    e.type = BackendEvent::CloseRequest;
    e.window = top;
    Send(e);
}

void DropFiles(HWND top, int x, int y, const std::vector<std::string>& paths)
{
    BackendEvent e;
    e.type = BackendEvent::DropFiles;
    e.window = top;
    e.screen = POINT{x, y};
    e.modifiers = g_modifiers;
    e.paths = paths;
    Send(e);
}

void ActivateFromDisplay(HWND top)
{
    // Focus changes before the event is pumped, so handlers that ask for the display's focus
    // already see top.
    B().SetFocused(top);
    BackendEvent e;
    e.type = BackendEvent::Activated;
    e.window = top;
    Send(e);
}

void DeactivateApplication()
{
    BackendEvent e;
    e.type = BackendEvent::Deactivated;
    // Read before the focus is cleared, or the event would name no window.
    e.window = B().Focused();
    B().SetFocused(nullptr);
    Send(e);
}

void UseManualClock(bool manual) { B().SetManualClock(manual); }

void AdvanceClock(uint64_t ms)
{
    HeadlessBackend& b = B();
    if (!b.ManualClock()) {
        // The clock stays manual after the call.
        b.SetManualClock(true);
    }
    // One millisecond at a time, so each timer fires at its own moment.
    for (uint64_t i = 0; i < ms; ++i) {
        b.Advance(1);
        Pump();
    }
    // Also runs the loop when ms is 0.
    Pump();
}

uint64_t Now() { return B().NowMs(); }

COLORREF Pixel(HWND hwnd, int x, int y)
{
    // Frames are kept per top-level window, so a child is looked up through its root.
    HWND top = ::GetAncestor(hwnd, GA_ROOT);
    const HeadlessBackend::DisplayWindow* w = B().Find(top);
    if (!w || !w->frame.IsValid())
        return CLR_INVALID;
    RECT wr, tr;
    ::GetWindowRect(hwnd, &wr);
    ::GetWindowRect(top, &tr);
    // Shifts by the child's offset in the top-level window: with wr.left 130 and tr.left 100, x =
    // 5 reads column 35.
    return w->frame.PixelColor(x + wr.left - tr.left, y + wr.top - tr.top);
}

CSurface Snapshot(HWND top)
{
    const HeadlessBackend::DisplayWindow* w = B().Find(top);
    return w && w->frame.IsValid() ? w->frame.Clone() : CSurface();
}

bool SavePng(HWND top, const char* path)
{
    const HeadlessBackend::DisplayWindow* w = B().Find(top);
    return w && w->frame.IsValid() && path && w->frame.SavePng(path);
}

int PresentCount(HWND top)
{
    const HeadlessBackend::DisplayWindow* w = B().Find(top);
    return w ? w->presents : 0;
}

std::vector<RECT> LastDamage(HWND top)
{
    const HeadlessBackend::DisplayWindow* w = B().Find(top);
    return w ? w->lastDamage : std::vector<RECT>();
}

bool IsShownOnDisplay(HWND top)
{
    const HeadlessBackend::DisplayWindow* w = B().Find(top);
    return w && w->shown && !w->minimized;
}

RECT DisplayRect(HWND top)
{
    const HeadlessBackend::DisplayWindow* w = B().Find(top);
    return w ? w->rect : RECT{};
}

HWND DisplayWindowAt(int x, int y) { return B().WindowAt(POINT{x, y}); }

HWND DisplayFocus() { return B().Focused(); }

CursorShape DisplayCursor() { return B().Cursor(); }

void AnswerMessageBoxes(std::vector<int> answers)
{
    // The policy outlives this call, so it shares ownership of the queue and mutex; copies of the
    // lambda draw on the same answers, and each answer is used once.
    auto queue = std::make_shared<std::deque<int>>(answers.begin(), answers.end());
    auto lock = std::make_shared<std::mutex>();
    SetMessageBoxPolicy([queue, lock](const MessageBoxRecord& box) {
        std::lock_guard<std::mutex> guard(*lock);
        if (queue->empty())
            return DefaultMessageBoxAnswer(box.type);
        int answer = queue->front();
        queue->pop_front();
        return answer;
    });
}

}  // namespace sarvo::headless
