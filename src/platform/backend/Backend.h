#pragma once
// The display behind the window system. The core keeps the whole window tree,
// the queues, focus, capture and painting; a backend only knows top-level
// windows (each shown as one native window or one memory picture), shows the
// pixels the core painted, and turns the display's input into BackendEvents.
//
// Threads: every call except Wake() and NowMs() comes from the user-interface
// thread (the thread that first used the backend); those two may come from any.
//
// Coordinates: screen pixels. A top-level window's rectangle is its whole
// area; the core draws everything inside it (no frame of the display's).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace sarvo {

// Pixels of a top-level window's backing surface: 32-bit premultiplied ARGB
// in native byte order (cairo's ARGB32), rows `stride` bytes apart.
struct BackendPixels {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

struct BackendWindowDesc {
    RECT rect{};               // screen rectangle
    std::string title;         // UTF-8
    HWND owner = nullptr;      // top-level owner (stays above it), or null
    bool topmost = false;      // WS_EX_TOPMOST
    bool toolWindow = false;   // WS_EX_TOOLWINDOW: no task-bar entry, no activation by the display
    bool resizable = false;    // WS_THICKFRAME
    bool popupMenu = false;    // short-lived pop-up (menus, drop-downs, tips): never takes focus
};

// Mouse button numbers of BackendEvent::button.
enum class MouseButton : int { None = 0, Left = 1, Middle = 2, Right = 3, X1 = 4, X2 = 5 };

// Modifier bits of BackendEvent::modifiers.
enum : unsigned {
    kModShift = 1u << 0,
    kModCtrl = 1u << 1,
    kModAlt = 1u << 2,
    kModSuper = 1u << 3,
};

// How a backend fills events:
// - Pointer positions are screen coordinates, also while the pointer is held
//   outside the window; `window` is the top-level window under the pointer as
//   the display sees it (null over no window of ours). The core does capture,
//   hit testing and routing itself.
// - KeyDown/KeyUp carry VK_ codes (platform/core/WinInput.h); letters are
//   'A'..'Z' and digits '0'..'9' whatever the layout, modifiers may come as
//   VK_SHIFT/VK_CONTROL/VK_MENU or their left/right forms. Text carries what
//   the keys typed, printable characters only: the core makes the control
//   characters (Backspace, Tab, Return, Escape, Ctrl+letter) from the keys.
// - A second press in quick succession has clicks = 2 (double click).
struct BackendEvent {
    enum Type {
        MouseMove,     // window, screen, modifiers, buttons
        MouseDown,     // window, screen, button, clicks (2 = double click), modifiers
        MouseUp,       // window, screen, button, modifiers
        MouseWheel,    // window, screen, wheelDelta (120 per notch, positive away from the user), horizontal
        MouseLeave,    // window: the pointer left the native window
        KeyDown,       // window (focused native window or null), vk, scancode, repeat, modifiers
        KeyUp,         // window, vk, scancode, modifiers
        Text,          // window, text (UTF-8; one or more characters typed)
        Moved,         // window, rect: the display moved the window (window manager drag)
        Resized,       // window, rect: the display resized the window
        CloseRequest,  // window: the user asked the display to close it
        Activated,     // window: the display gave it the keyboard focus
        Deactivated,   // window: it lost the keyboard focus
        Exposed,       // window: the display lost the shown pixels; present everything again
        Minimized,     // window: the user minimised it through the display
        Restored,      // window: the user restored it from the minimised state
        Quit,          // the display is going away (session end)
        DropFiles,     // window, screen (the pointer at the drop), paths: files dropped on the window, in order
    };
    Type type = MouseMove;
    HWND window = nullptr;      // the top-level window the event belongs to
    POINT screen{};             // pointer position in screen coordinates
    MouseButton button = MouseButton::None;
    unsigned buttons = 0;       // held buttons: bit (n-1) for MouseButton n
    int clicks = 1;
    int wheelDelta = 0;
    bool horizontal = false;
    UINT vk = 0;                // virtual-key code (VK_ values)
    UINT scancode = 0;
    bool repeat = false;
    unsigned modifiers = 0;     // kMod bits
    std::string text;
    RECT rect{};
    std::vector<std::string> paths;  // DropFiles: UTF-8 paths
};

// What the backend may ask the core while it runs (always on the UI thread).
class BackendClient {
public:
    virtual ~BackendClient() = default;
    // Receives every event, in order, during PumpEvents.
    virtual void OnBackendEvent(const BackendEvent& event) = 0;
    // The hit-test code (HT values) of a point of a top-level window, in
    // window coordinates: lets a display start its own caption drag or
    // resize (HTCAPTION, HTBOTTOMRIGHT) at the press, or let a press through.
    virtual int HitTest(HWND window, POINT windowPoint) = 0;
};

enum class CursorShape : int {
    Arrow, IBeam, Wait, Cross, Hand, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No, AppStarting, Hidden
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual const char* Name() const = 0;
    // True when a person sees the windows; false when they are only pictures
    // in memory, where a modal box would wait for nobody and an animation
    // would only hold the program up.
    virtual bool ShowsWindows() const = 0;
    // The receiver of events and hit-test questions; set once by the core.
    virtual void SetClient(BackendClient* client) = 0;

    // Top-level windows, keyed by the core's handle. A window is created
    // hidden; the core presents its pixels before or after showing it.
    virtual bool CreateWindow(HWND window, const BackendWindowDesc& desc) = 0;
    virtual void DestroyWindow(HWND window) = 0;
    // activate: give it the keyboard focus and raise it.
    virtual void ShowWindow(HWND window, bool show, bool activate) = 0;
    virtual void SetWindowRect(HWND window, const RECT& screenRect) = 0;
    virtual void SetTitle(HWND window, const std::string& utf8) = 0;
    virtual void SetTopmost(HWND window, bool topmost) = 0;
    virtual void RaiseWindow(HWND window) = 0;
    virtual void ActivateWindow(HWND window) = 0;
    // Minimised windows stay shown for the core (WS_VISIBLE) but not on the display.
    virtual void SetMinimized(HWND window, bool minimized) = 0;
    // Window shape as rectangles in window coordinates; an empty list with
    // shaped = false gives the whole rectangle back.
    virtual void SetShape(HWND window, bool shaped, const std::vector<RECT>& rects) = 0;
    // Constant opacity 0..255 (255: opaque).
    virtual void SetOpacity(HWND window, BYTE alpha) = 0;
    // Pixels of this colour (0x00BBGGRR) become transparent; `enable` false removes the key.
    virtual void SetColorKey(HWND window, bool enable, COLORREF key) = 0;
    // Shows the damaged rectangles (window coordinates) of the window's pixels.
    // The pixels are valid only for the call.
    virtual void Present(HWND window, const BackendPixels& pixels, const std::vector<RECT>& damage) = 0;

    // A press at hit code HTCAPTION or HTBOTTOMRIGHT (or another sizing
    // code) started a move or a size. Returns true when the display carries it
    // out itself (then it reports Moved/Resized); false lets the core move or
    // size the window from the pointer until the button is released.
    virtual bool BeginMoveResize(HWND window, int hitCode, POINT screen) = 0;

    // Delivers pending events to the client, waiting at most timeoutMs for the
    // first one (0: do not wait; negative: wait until an event or Wake()).
    virtual void PumpEvents(int timeoutMs) = 0;
    // Makes a waiting PumpEvents return soon. Any thread.
    virtual void Wake() = 0;
    // Milliseconds of a monotonic clock; timers run on it. Any thread.
    virtual uint64_t NowMs() = 0;

    // Clipboard text, UTF-8.
    virtual bool SetClipboardText(const std::string& utf8) = 0;
    virtual std::string GetClipboardText() = 0;
    virtual bool HasClipboardText() = 0;

    virtual SIZE ScreenSize() = 0;
    virtual RECT WorkArea() = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    virtual POINT CursorPos() = 0;
    // Keeps pointer events coming to `window` while a button is held outside it.
    virtual void CaptureMouse(HWND window, bool capture) = 0;
    // Text input (WM_CHAR from the display's input method) on or off.
    virtual void EnableTextInput(bool enable) = 0;
    // The platform's "beep".
    virtual void Beep() {}
};

// The process's backend, made on first use from SARVO_BACKEND ("sdl" or
// "headless"); when unset, "sdl" where a display is present and the SDL
// backend starts, else "headless". Never null.
Backend& GetBackend();
// Replaces the process's backend (tests, tools); returns the previous one.
std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);
// True once a backend exists.
bool HasBackend();

// Backends register a factory by name (a static object in their source file).
using BackendFactory = std::function<std::unique_ptr<Backend>()>;
void RegisterBackendFactory(const std::string& name, BackendFactory factory);

struct BackendRegistration {
    BackendRegistration(const char* name, BackendFactory factory)
    {
        RegisterBackendFactory(name, std::move(factory));
    }
};

}  // namespace sarvo
