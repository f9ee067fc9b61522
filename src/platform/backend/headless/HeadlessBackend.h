#pragma once
// The memory-only display: top-level windows are pictures in memory, input
// comes from the test interface (HeadlessTest.h), the screen is 1280 x 800
// unless SARVO_HEADLESS_SCREEN=WxH says otherwise, and the work area is the
// whole screen. Timers run on the real clock until a test takes it over.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/gfx/CSurface.h"

namespace sarvo {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override = default;

    // What the display knows of one window.
    struct DisplayWindow {
        HWND hwnd = nullptr;
        RECT rect{};
        std::string title;
        HWND owner = nullptr;
        bool shown = false;
        bool minimized = false;
        bool topmost = false;
        bool toolWindow = false;
        bool shaped = false;
        std::vector<RECT> shape;  // window coordinates
        BYTE alpha = 255;
        bool colorKeyOn = false;
        COLORREF colorKey = 0;
        CSurface frame;           // the presented pixels
        int presents = 0;
        std::vector<RECT> lastDamage;
    };

    const char* Name() const override { return "headless"; }
    bool ShowsWindows() const override { return false; }
    void SetClient(BackendClient* client) override { m_client = client; }
    bool CreateWindow(HWND window, const BackendWindowDesc& desc) override;
    void DestroyWindow(HWND window) override;
    void ShowWindow(HWND window, bool show, bool activate) override;
    void SetWindowRect(HWND window, const RECT& screenRect) override;
    void SetTitle(HWND window, const std::string& utf8) override;
    void SetTopmost(HWND window, bool topmost) override;
    void RaiseWindow(HWND window) override;
    void ActivateWindow(HWND window) override;
    void SetMinimized(HWND window, bool minimized) override;
    void SetShape(HWND window, bool shaped, const std::vector<RECT>& rects) override;
    void SetOpacity(HWND window, BYTE alpha) override;
    void SetColorKey(HWND window, bool enable, COLORREF key) override;
    void Present(HWND window, const BackendPixels& pixels, const std::vector<RECT>& damage) override;
    bool BeginMoveResize(HWND window, int hitCode, POINT screen) override;
    void PumpEvents(int timeoutMs) override;
    void Wake() override;
    uint64_t NowMs() override;
    bool SetClipboardText(const std::string& utf8) override;
    std::string GetClipboardText() override;
    bool HasClipboardText() override;
    SIZE ScreenSize() override { return m_screen; }
    RECT WorkArea() override { return RECT{0, 0, m_screen.cx, m_screen.cy}; }
    void SetCursor(CursorShape shape) override { m_cursor = shape; }
    POINT CursorPos() override { return m_pointer; }
    void CaptureMouse(HWND window, bool capture) override { m_captured = capture ? window : nullptr; }
    void EnableTextInput(bool enable) override { m_textInput = enable; }
    void Beep() override { ++m_beeps; }

    // For the test interface.
    void Inject(const BackendEvent& event);
    // The shown window under a screen point, honouring shapes and stacking.
    HWND WindowAt(POINT screen) const;
    const DisplayWindow* Find(HWND window) const;
    HWND Focused() const { return m_focused; }
    void SetFocused(HWND window) { m_focused = window; }
    CursorShape Cursor() const { return m_cursor; }
    bool TextInputEnabled() const { return m_textInput; }
    int Beeps() const { return m_beeps; }
    void SetPointer(POINT p) { m_pointer = p; }
    // Manual clock: time moves only when a test moves it, or when the loop
    // would sleep (it then jumps to the moment it waits for).
    void SetManualClock(bool manual);
    bool ManualClock() const { return m_manual.load(); }
    void Advance(uint64_t ms) { m_manualNow += ms; }

private:
    using Stack = std::list<DisplayWindow>;
    struct Entry {
        Stack* stack;
        Stack::iterator at;
    };
    DisplayWindow* FindMutable(HWND window);
    void Raise(HWND window);
    // To the top of its layer: constant time, plus its owned windows after it.
    void RaiseOne(const Entry& entry);

    BackendClient* m_client = nullptr;
    // Bottom of the stacking order first; every topmost window lies above
    // every other. Thousands of windows must not make raising slow.
    Stack m_normal;
    Stack m_topmost;
    std::unordered_map<HWND, Entry> m_index;
    std::unordered_map<HWND, std::unordered_set<HWND>> m_owned;  // by owner
    SIZE m_screen{1280, 800};
    POINT m_pointer{};
    HWND m_focused = nullptr;
    HWND m_captured = nullptr;
    CursorShape m_cursor = CursorShape::Arrow;
    bool m_textInput = false;
    int m_beeps = 0;
    std::string m_clipboard;
    bool m_hasClipboard = false;

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<BackendEvent> m_pending;
    bool m_woken = false;
    std::atomic<bool> m_manual{false};
    std::atomic<uint64_t> m_manualNow{0};
    uint64_t m_start = 0;
};

}  // namespace sarvo
