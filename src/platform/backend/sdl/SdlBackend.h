#pragma once
// The display backend for X11 (and Wayland) through SDL2: one borderless SDL
// window per top-level window of the core, shown from the core's pixels
// through SDL's window surface.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/Backend.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

namespace sarvo {

class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Starts SDL's video. False when no display answers (then the backend
    // must not be used). `allowVirtual` also accepts SDL's offscreen and
    // dummy drivers, which show nothing.
    bool Start(bool allowVirtual);

    const char* Name() const override { return "sdl"; }
    // Not on SDL's offscreen and dummy drivers.
    bool ShowsWindows() const override { return !m_virtualDriver; }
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

    SIZE ScreenSize() override;
    RECT WorkArea() override;
    void SetCursor(CursorShape shape) override;
    POINT CursorPos() override;
    void CaptureMouse(HWND window, bool capture) override;
    void EnableTextInput(bool enable) override;
    void Beep() override;

    // The SDL window showing `window` (tests and tools), or null.
    SDL_Window* NativeHandle(HWND window) const;
    // Whether a window manager carries out moves and sizes right now.
    bool WindowManagerMoves();

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    struct CursorDeleter {
        void operator()(SDL_Cursor* c) const;
    };
    using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    using CursorPtr = std::unique_ptr<SDL_Cursor, CursorDeleter>;

    struct NativeWindow {
        SdlBackend* backend = nullptr;
        HWND hwnd = nullptr;
        WindowPtr sdl;
        uint32_t sdlId = 0;
        BackendWindowDesc desc;
        RECT rect{};  // where the core has the window
        bool visible = false;
        bool minimized = false;
        bool mappedByUs = false;  // shown without SDL (no activation)
        BYTE opacity = 255;
        bool shaped = false;
        std::vector<RECT> shapeRects;
        bool colorKey = false;
        COLORREF key = 0;
        // The shape the display has, as bands of rectangles; empty with
        // `cut` false for the whole window.
        bool cut = false;
        std::vector<RECT> cutRects;
        bool presentFailed = false;  // said once on standard error
        // A move or size we asked for and the display has not shown yet;
        // position reports in between are stale and not passed on.
        bool movePending = false;
        POINT moveTarget{};
        uint64_t moveSince = 0;
        bool sizePending = false;
        SIZE sizeTarget{};
        uint64_t sizeSince = 0;
        // Wayland tells no pointer position outside our windows: a drop is
        // placed at the last one seen over this window.
        bool pointerSeen = false;
        POINT lastPointer{};
    };

    NativeWindow* Find(HWND window) const;
    NativeWindow* FindById(uint32_t sdlId) const;
    uint32_t CreateFlags(const NativeWindow& w) const;
    void ApplyState(NativeWindow& w);
    bool ApplyShape(NativeWindow& w, const BackendPixels* pixels);
    bool NeedsShape(const NativeWindow& w) const { return w.shaped || w.colorKey; }
    void PlaceWindow(NativeWindow& w);
    void Map(NativeWindow& w, bool activate);
    void Unmap(NativeWindow& w);
    void RequestPosition(NativeWindow& w);
    void Restack(NativeWindow& w);
    void RaiseOwned(NativeWindow& owner, int depth);
    void Reconcile(NativeWindow& w);
    int AnswerHitTest(NativeWindow& w, int x, int y);
    friend struct SdlHitTest;

    void Translate(const SDL_Event& e);
    POINT ScreenPoint(const NativeWindow* w, int x, int y);
    POINT PointerNow();
    // Where files dropped on w landed: SDL gives no position.
    POINT DropPoint(const NativeWindow* w);
    HWND WindowAt(const NativeWindow* w, POINT screen) const;
    int CountClicks(MouseButton button, POINT screen, uint32_t timeMs);
    void Queue(BackendEvent event) { m_events.push_back(std::move(event)); }
    SDL_Window* AnyWindow() const;

    BackendClient* m_client = nullptr;
    bool m_started = false;
    bool m_isX11 = false;
    bool m_isWayland = false;
    bool m_virtualDriver = false;
    uint32_t m_wakeEvent = 0;
    std::unordered_map<HWND, std::unique_ptr<NativeWindow>> m_windows;
    std::unordered_map<uint32_t, NativeWindow*> m_byId;
    std::deque<BackendEvent> m_events;  // translated, not yet delivered
    std::vector<CursorPtr> m_cursors;
    CursorShape m_cursorShape = CursorShape::Arrow;
    HWND m_captured = nullptr;
    HWND m_coreDrag = nullptr;  // the core moves or sizes this window from the pointer
    bool m_shapesUnsupported = false;
    bool m_wmKnown = false;
    bool m_wm = false;
    uint64_t m_wmCheckedAt = 0;
    MouseButton m_lastPressButton = MouseButton::None;
    POINT m_lastPressAt{};
    uint32_t m_lastPressTime = 0;
    bool m_lastPressWasDouble = false;
    // Files of a drop SDL is reporting (SDL_DROPBEGIN .. SDL_DROPCOMPLETE).
    uint32_t m_dropWindowId = 0;
    std::vector<std::string> m_dropPaths;
    bool m_inSdl = false;  // inside SDL's event pump (hit tests call out from there)
    std::atomic<bool> m_wakePending{false};
};

}  // namespace sarvo
