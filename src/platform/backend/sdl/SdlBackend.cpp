#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend/sdl/SdlKeyMap.h"
#include "platform/backend/sdl/SdlX11.h"
#include "platform/core/WinInput.h"

namespace sarvo {

namespace {

using sdl::SdlX11;

// How long a move or size we asked for may take to show before the display's
// own placement counts (a window manager may refuse or adjust it).
constexpr uint64_t kSettleMs = 500;
// How long a window-manager check stays valid.
constexpr uint64_t kWmCheckMs = 1000;
// The platform's double-click time and rectangle.
constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickSize = 4;
// Events translated per pump at most, so a flood of motion cannot starve the loop.
constexpr int kMaxEventsPerPump = 1024;

// _NET_WM_MOVERESIZE directions of the hit-test codes, -1 for the others.
int MoveResizeDirection(int hitCode)
{
    switch (hitCode) {
    case HTTOPLEFT: return 0;
    case HTTOP: return 1;
    case HTTOPRIGHT: return 2;
    case HTRIGHT: return 3;
    case HTBOTTOMRIGHT: return 4;
    case HTBOTTOM: return 5;
    case HTBOTTOMLEFT: return 6;
    case HTLEFT: return 7;
    case HTCAPTION: return 8;
    default: return -1;
    }
}

SDL_HitTestResult HitTestResult(int hitCode)
{
    switch (hitCode) {
    case HTCAPTION: return SDL_HITTEST_DRAGGABLE;
    case HTTOPLEFT: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOP: return SDL_HITTEST_RESIZE_TOP;
    case HTTOPRIGHT: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTRIGHT: return SDL_HITTEST_RESIZE_RIGHT;
    case HTBOTTOMRIGHT: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case HTBOTTOM: return SDL_HITTEST_RESIZE_BOTTOM;
    case HTBOTTOMLEFT: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTLEFT: return SDL_HITTEST_RESIZE_LEFT;
    default: return SDL_HITTEST_NORMAL;
    }
}

unsigned Modifiers(Uint16 mod)
{
    unsigned m = 0;
    if (mod & KMOD_SHIFT)
        m |= kModShift;
    if (mod & KMOD_CTRL)
        m |= kModCtrl;
    if (mod & KMOD_ALT)
        m |= kModAlt;
    if (mod & KMOD_GUI)
        m |= kModSuper;
    return m;
}

unsigned CurrentModifiers() { return Modifiers(static_cast<Uint16>(SDL_GetModState())); }

MouseButton ButtonOf(Uint8 b)
{
    switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_X1: return MouseButton::X1;
    case SDL_BUTTON_X2: return MouseButton::X2;
    default: return MouseButton::None;
    }
}

int Width(const RECT& r) { return std::max<int>(1, r.right - r.left); }
int Height(const RECT& r) { return std::max<int>(1, r.bottom - r.top); }

SDL_SystemCursor SystemCursor(CursorShape shape)
{
    switch (shape) {
    case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::No: return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::AppStarting: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}  // namespace

// SDL calls this on a press (button 1) before it reports the press.
struct SdlHitTest {
    static SDL_HitTestResult SDLCALL Answer(SDL_Window*, const SDL_Point* area, void* data)
    {
        auto* w = static_cast<SdlBackend::NativeWindow*>(data);
        if (!w || !area)
            return SDL_HITTEST_NORMAL;
        return static_cast<SDL_HitTestResult>(w->backend->AnswerHitTest(*w, area->x, area->y));
    }
};

void SdlBackend::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlBackend::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void SdlBackend::CursorDeleter::operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend()
{
    m_byId.clear();
    m_windows.clear();
    m_cursors.clear();
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Start(bool allowVirtual)
{
    if (m_started)
        return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Our windows draw their own frames: no decoration library on Wayland.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    // Only the display named in the environment: SDL would otherwise go on to
    // the console (KMS/DRM) or to its invisible drivers.
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (!forced || !*forced) {
        std::string drivers;
        if (const char* x = std::getenv("DISPLAY"); x && *x)
            drivers = "x11";
        if (const char* wl = std::getenv("WAYLAND_DISPLAY"); wl && *wl)
            drivers += drivers.empty() ? "wayland" : ",wayland";
        if (!drivers.empty())
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sarvo: sdl: no display: %s\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    bool virtualDriver = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!driver || (virtualDriver && !allowVirtual)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    Uint32 wake = SDL_RegisterEvents(1);
    m_wakeEvent = wake == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : wake;
    m_cursors.resize(static_cast<size_t>(CursorShape::Hidden) + 1);
    m_isX11 = std::strcmp(driver, "x11") == 0;
    if (m_isX11)
        SdlX11::DropStaleWakeupErrors();
    m_isWayland = std::strcmp(driver, "wayland") == 0;
    // Read at the first window surface. On X11 a surface backed by SDL's
    // renderer makes SDL recreate the window as an OpenGL one, which loses
    // its shape and opacity; on Wayland SDL has no other kind of surface.
    // The override beats the environment variable of the same name.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, m_isWayland ? "1" : "0", SDL_HINT_OVERRIDE);
    m_virtualDriver = virtualDriver;
    m_started = true;
    return true;
}

SdlBackend::NativeWindow* SdlBackend::Find(HWND window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.get();
}

SdlBackend::NativeWindow* SdlBackend::FindById(uint32_t sdlId) const
{
    auto it = m_byId.find(sdlId);
    return it == m_byId.end() ? nullptr : it->second;
}

SDL_Window* SdlBackend::AnyWindow() const
{
    for (const auto& [hwnd, w] : m_windows)
        if (w->sdl)
            return w->sdl.get();
    return nullptr;
}

SDL_Window* SdlBackend::NativeHandle(HWND window) const
{
    NativeWindow* w = Find(window);
    return w ? w->sdl.get() : nullptr;
}

uint32_t SdlBackend::CreateFlags(const NativeWindow& w) const
{
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (w.desc.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (w.desc.topmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // Pop-up menus are override-redirect on X11: placed exactly, never managed,
    // never focused. SDL makes Wayland pop-ups that the compositor refuses
    // (and then drops the connection): there they are ordinary windows.
    if (w.desc.popupMenu && !m_isWayland)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if (w.desc.toolWindow || w.desc.popupMenu)
        flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    return flags;
}

// What a freshly made SDL window needs to match the core's window.
void SdlBackend::ApplyState(NativeWindow& w)
{
    SDL_Window* s = w.sdl.get();
    SDL_SetWindowHitTest(s, &SdlHitTest::Answer, &w);
    if (w.opacity != 255)
        SDL_SetWindowOpacity(s, w.opacity / 255.0f);
    if (w.desc.resizable)
        SDL_SetWindowResizable(s, SDL_TRUE);
    if (w.desc.topmost)
        SDL_SetWindowAlwaysOnTop(s, SDL_TRUE);
    if (NativeWindow* owner = Find(w.desc.owner); owner && owner != &w)
        SDL_SetWindowModalFor(s, owner->sdl.get());
    for (auto& [hwnd, other] : m_windows)
        if (other.get() != &w && other->desc.owner == w.hwnd)
            SDL_SetWindowModalFor(other->sdl.get(), s);
}

bool SdlBackend::CreateWindow(HWND window, const BackendWindowDesc& desc)
{
    if (!m_started || !window)
        return false;
    if (Find(window))
        DestroyWindow(window);
    auto w = std::make_unique<NativeWindow>();
    w->backend = this;
    w->hwnd = window;
    w->desc = desc;
    w->rect = desc.rect;
    SDL_Window* s = SDL_CreateWindow(desc.title.c_str(), desc.rect.left, desc.rect.top, Width(desc.rect),
                                     Height(desc.rect), CreateFlags(*w));
    if (!s) {
        std::fprintf(stderr, "sarvo: sdl: the window \"%s\" cannot be shown on the %s display: %s\n",
                     desc.title.c_str(), SDL_GetCurrentVideoDriver(), SDL_GetError());
        return false;
    }
    w->sdl.reset(s);
    w->sdlId = SDL_GetWindowID(s);
    NativeWindow* raw = w.get();
    m_byId[w->sdlId] = raw;
    m_windows[window] = std::move(w);
    ApplyState(*raw);
    return true;
}

void SdlBackend::DestroyWindow(HWND window)
{
    NativeWindow* w = Find(window);
    if (!w)
        return;
    if (m_captured == window) {
        SDL_CaptureMouse(SDL_FALSE);
        m_captured = nullptr;
    }
    if (m_coreDrag == window)
        m_coreDrag = nullptr;
    m_byId.erase(w->sdlId);
    m_windows.erase(window);
}

void SdlBackend::RequestPosition(NativeWindow& w)
{
    SDL_SetWindowPosition(w.sdl.get(), w.rect.left, w.rect.top);
    w.movePending = true;
    w.moveTarget = POINT{w.rect.left, w.rect.top};
    w.moveSince = NowMs();
}

// Puts the SDL window where the core has it, if SDL moved it away.
void SdlBackend::PlaceWindow(NativeWindow& w)
{
    int x = 0, y = 0;
    SDL_GetWindowPosition(w.sdl.get(), &x, &y);
    if (x != w.rect.left || y != w.rect.top)
        RequestPosition(w);
}

void SdlBackend::RaiseOwned(NativeWindow& owner, int depth)
{
    if (depth > 16)
        return;  // owners form no deeper chains; this also stops a cycle
    for (auto& [hwnd, other] : m_windows) {
        if (other.get() != &owner && other->visible && other->desc.owner == owner.hwnd) {
            if (!SdlX11::Raise(other->sdl.get()))
                SDL_RaiseWindow(other->sdl.get());
            RaiseOwned(*other, depth + 1);
        }
    }
}

void SdlBackend::Restack(NativeWindow& w)
{
    // Owned windows stay above their owner, and top-most windows above all;
    // a window manager does this from the hints, without one we raise them.
    RaiseOwned(w, 0);
    if (w.desc.topmost)
        return;
    for (auto& [hwnd, other] : m_windows)
        if (other.get() != &w && other->visible && other->desc.topmost)
            SdlX11::Raise(other->sdl.get());
}

void SdlBackend::ShowWindow(HWND window, bool show, bool activate)
{
    NativeWindow* w = Find(window);
    if (!w)
        return;
    if (!show) {
        Unmap(*w);
        w->visible = false;
        return;
    }
    Map(*w, activate);
    w->visible = true;
    // A window manager places a window that is mapped again where it likes.
    if (WindowManagerMoves())
        RequestPosition(*w);
    else
        PlaceWindow(*w);
    Restack(*w);
    if (activate)
        ActivateWindow(window);
}

void SdlBackend::Map(NativeWindow& w, bool activate)
{
    // SDL gives each window it shows the keyboard focus when no window
    // manager runs, and a window manager focuses new windows: neither may
    // happen to a window shown without activation.
    w.mappedByUs = false;
    if (!activate && m_isX11 && !WindowManagerMoves())
        w.mappedByUs = SdlX11::Map(w.sdl.get());
    if (w.mappedByUs)
        return;
    if (!activate)
        SdlX11::NoFocusOnMap(w.sdl.get());
    SDL_ShowWindow(w.sdl.get());
}

void SdlBackend::Unmap(NativeWindow& w)
{
    // A window mapped here SDL may not know as shown yet.
    if (w.mappedByUs && !(SDL_GetWindowFlags(w.sdl.get()) & SDL_WINDOW_SHOWN))
        SdlX11::Unmap(w.sdl.get());
    else
        SDL_HideWindow(w.sdl.get());
    w.mappedByUs = false;
}

void SdlBackend::SetWindowRect(HWND window, const RECT& r)
{
    NativeWindow* w = Find(window);
    if (!w)
        return;
    w->rect = r;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w->sdl.get(), &cw, &ch);
    if (cw != Width(r) || ch != Height(r)) {
        SDL_SetWindowSize(w->sdl.get(), Width(r), Height(r));
        w->sizePending = true;
        w->sizeTarget = SIZE{Width(r), Height(r)};
        w->sizeSince = NowMs();
        // A shape made from the window's size or pixels follows it.
        ApplyShape(*w, nullptr);
    }
    PlaceWindow(*w);
}

void SdlBackend::SetTitle(HWND window, const std::string& utf8)
{
    if (NativeWindow* w = Find(window)) {
        w->desc.title = utf8;
        SDL_SetWindowTitle(w->sdl.get(), utf8.c_str());
    }
}

void SdlBackend::SetTopmost(HWND window, bool topmost)
{
    NativeWindow* w = Find(window);
    if (!w)
        return;
    w->desc.topmost = topmost;
    SDL_SetWindowAlwaysOnTop(w->sdl.get(), topmost ? SDL_TRUE : SDL_FALSE);
    if (topmost && w->visible)
        SdlX11::Raise(w->sdl.get());
}

void SdlBackend::RaiseWindow(HWND window)
{
    NativeWindow* w = Find(window);
    if (!w)
        return;
    if (!SdlX11::Raise(w->sdl.get()))
        SDL_RaiseWindow(w->sdl.get());
    Restack(*w);
}

void SdlBackend::ActivateWindow(HWND window)
{
    NativeWindow* w = Find(window);
    if (!w || !w->visible)
        return;
    if (w->desc.popupMenu) {
        RaiseWindow(window);
        return;
    }
    SDL_RaiseWindow(w->sdl.get());
    // Without a window manager nobody else moves the keyboard focus (and on a
    // bare X server it would follow the pointer).
    if (!WindowManagerMoves())
        SDL_SetWindowInputFocus(w->sdl.get());
    Restack(*w);
}

void SdlBackend::SetMinimized(HWND window, bool minimized)
{
    NativeWindow* w = Find(window);
    if (!w || w->minimized == minimized)
        return;
    w->minimized = minimized;
    if (!w->visible)
        return;
    if (WindowManagerMoves()) {
        if (minimized)
            SDL_MinimizeWindow(w->sdl.get());
        else
            SDL_RestoreWindow(w->sdl.get());
        return;
    }
    // Iconifying needs a window manager; without one the window goes away
    // from the screen until it is restored.
    if (minimized) {
        Unmap(*w);
    } else {
        Map(*w, true);
        PlaceWindow(*w);
        Restack(*w);
    }
}

namespace {

// The rows of a window-sized mask as bands of rectangles: runs of set cells,
// with rows whose runs match the row above joined into one band.
std::vector<RECT> Bands(const std::vector<uint8_t>& inside, int width, int height)
{
    std::vector<RECT> out;
    size_t bandStart = 0;
    std::vector<std::pair<int, int>> runs, previous;
    for (int y = 0; y < height; ++y) {
        runs.clear();
        const uint8_t* row = inside.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x])
                ++x;
            runs.emplace_back(start, x);
        }
        if (y > 0 && runs == previous) {
            for (size_t i = bandStart; i < out.size(); ++i)
                out[i].bottom = y + 1;
            continue;
        }
        bandStart = out.size();
        for (const auto& [l, r] : runs)
            out.push_back(RECT{l, y, r, y + 1});
        std::swap(runs, previous);
    }
    return out;
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RECT& x, const RECT& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    });
}

}  // namespace

// Shapes go to the X server directly: SDL's own shaped windows are parked
// off screen at every size change, and their mask buffer only follows sizes
// set through SDL, not the ones a window manager gives.
bool SdlBackend::ApplyShape(NativeWindow& w, const BackendPixels* pixels)
{
    if (!NeedsShape(w)) {
        if (w.cut)
            SdlX11::ClearShape(w.sdl.get());
        w.cut = false;
        w.cutRects.clear();
        return true;
    }
    if (m_shapesUnsupported)
        return false;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w.sdl.get(), &cw, &ch);
    if (cw <= 0 || ch <= 0)
        return false;
    std::vector<RECT> rects;
    if (w.colorKey) {
        // The keyed shape comes from the pixels: have them presented.
        if (!pixels || !pixels->data) {
            BackendEvent e;
            e.type = BackendEvent::Exposed;
            e.window = w.hwnd;
            Queue(std::move(e));
            return false;
        }
        std::vector<uint8_t> inside(static_cast<size_t>(cw) * ch, w.shaped ? 0 : 1);
        for (const RECT& r : w.shapeRects) {
            const int l = std::max<int>(0, r.left), t = std::max<int>(0, r.top);
            const int rr = std::min<int>(cw, r.right), b = std::min<int>(ch, r.bottom);
            for (int y = t; y < b; ++y)
                for (int x = l; x < rr; ++x)
                    inside[static_cast<size_t>(y) * cw + x] = 1;
        }
        // A pixel is compared as shown, that is after compositing onto black.
        const uint32_t key = (GetRValue(w.key) << 16) | (GetGValue(w.key) << 8) | GetBValue(w.key);
        const int width = std::min(cw, pixels->width);
        const int height = std::min(ch, pixels->height);
        for (int y = 0; y < height; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(pixels->data + static_cast<size_t>(y) * pixels->stride);
            for (int x = 0; x < width; ++x)
                if ((src[x] & 0x00FFFFFFu) == key)
                    inside[static_cast<size_t>(y) * cw + x] = 0;
        }
        rects = Bands(inside, cw, ch);
    } else {
        rects = w.shapeRects;
    }
    if (w.cut && SameRects(rects, w.cutRects))
        return true;
    std::vector<SDL_Rect> list;
    list.reserve(rects.size());
    for (const RECT& r : rects)
        list.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    if (!SdlX11::SetShape(w.sdl.get(), list.data(), static_cast<int>(list.size()))) {
        m_shapesUnsupported = true;
        std::fprintf(stderr, "sarvo: sdl: the %s display has no shaped windows; regions show as rectangles\n",
                     SDL_GetCurrentVideoDriver());
        return false;
    }
    w.cut = true;
    w.cutRects = std::move(rects);
    return true;
}

void SdlBackend::SetShape(HWND window, bool shaped, const std::vector<RECT>& rects)
{
    NativeWindow* w = Find(window);
    if (!w)
        return;
    w->shaped = shaped;
    w->shapeRects = shaped ? rects : std::vector<RECT>{};
    ApplyShape(*w, nullptr);
}

void SdlBackend::SetOpacity(HWND window, BYTE alpha)
{
    NativeWindow* w = Find(window);
    if (!w)
        return;
    w->opacity = alpha;
    SDL_SetWindowOpacity(w->sdl.get(), alpha / 255.0f);
}

void SdlBackend::SetColorKey(HWND window, bool enable, COLORREF key)
{
    NativeWindow* w = Find(window);
    if (!w)
        return;
    bool changed = w->colorKey != enable || (enable && w->key != key);
    w->colorKey = enable;
    w->key = key;
    if (changed)
        ApplyShape(*w, nullptr);
}

void SdlBackend::Present(HWND window, const BackendPixels& pixels, const std::vector<RECT>& damage)
{
    NativeWindow* w = Find(window);
    if (!w || !pixels.data || pixels.width <= 0 || pixels.height <= 0)
        return;
    if (w->colorKey)
        ApplyShape(*w, &pixels);
    SDL_Surface* s = SDL_GetWindowSurface(w->sdl.get());
    if (!s) {
        if (!w->presentFailed)
            std::fprintf(stderr, "sarvo: sdl: the window \"%s\" cannot be shown on the %s display: %s\n",
                         w->desc.title.c_str(), SDL_GetCurrentVideoDriver(), SDL_GetError());
        w->presentFailed = true;
        return;
    }
    w->presentFailed = false;
    const int maxW = std::min(pixels.width, s->w);
    const int maxH = std::min(pixels.height, s->h);
    std::vector<SDL_Rect> rects;
    rects.reserve(damage.size());
    for (const RECT& r : damage) {
        int l = std::max<int>(0, r.left), t = std::max<int>(0, r.top);
        int rr = std::min<int>(maxW, r.right), b = std::min<int>(maxH, r.bottom);
        if (l < rr && t < b)
            rects.push_back(SDL_Rect{l, t, rr - l, b - t});
    }
    if (rects.empty())
        return;

    // cairo's ARGB32 has the byte order of SDL's RGB888/ARGB8888 here, and its
    // colours are premultiplied: over an opaque black they stay as they are.
    const Uint32 format = s->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
            return;
        for (const SDL_Rect& r : rects) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                const auto* src = reinterpret_cast<const uint32_t*>(pixels.data + static_cast<size_t>(y) * pixels.stride) + r.x;
                auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch) + r.x;
                for (int x = 0; x < r.w; ++x)
                    dst[x] = src[x] | 0xFF000000u;
            }
        }
        if (SDL_MUSTLOCK(s))
            SDL_UnlockSurface(s);
    } else {
        SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data), pixels.width,
                                                             pixels.height, 32, pixels.stride,
                                                             SDL_PIXELFORMAT_ARGB8888));
        if (!source)
            return;
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        for (SDL_Rect r : rects) {
            SDL_Rect d = r;
            SDL_BlitSurface(source.get(), &r, s, &d);
        }
    }
    SDL_UpdateWindowSurfaceRects(w->sdl.get(), rects.data(), static_cast<int>(rects.size()));
}

bool SdlBackend::WindowManagerMoves()
{
    const uint64_t now = NowMs();
    if (m_wmKnown && now - m_wmCheckedAt < kWmCheckMs)
        return m_wm;
    SDL_Window* any = AnyWindow();
    if (!any)
        return m_wm;
    if (SdlX11::IsX11(any)) {
        m_wm = SdlX11::WindowManagerMoves(any);
    } else {
        // A Wayland compositor always carries out moves; other drivers never do.
        const char* driver = SDL_GetCurrentVideoDriver();
        m_wm = driver && std::strcmp(driver, "wayland") == 0;
    }
    m_wmKnown = true;
    m_wmCheckedAt = now;
    return m_wm;
}

int SdlBackend::AnswerHitTest(NativeWindow& w, int x, int y)
{
    if (!m_client || w.desc.popupMenu || !WindowManagerMoves())
        return SDL_HITTEST_NORMAL;
    const int code = m_client->HitTest(w.hwnd, POINT{x, y});
    if (code != HTCAPTION && MoveResizeDirection(code) >= 0 && !w.desc.resizable)
        return SDL_HITTEST_NORMAL;  // the core sizes a fixed-size window itself
    return HitTestResult(code);
}

bool SdlBackend::BeginMoveResize(HWND window, int hitCode, POINT screen)
{
    NativeWindow* w = Find(window);
    const int direction = MoveResizeDirection(hitCode);
    if (!w || direction < 0)
        return false;
    const bool sizing = hitCode != HTCAPTION;
    // Pop-ups are not the manager's (override-redirect), nor are fixed-size windows' sizes.
    if (WindowManagerMoves() && !w->desc.popupMenu && !(sizing && !w->desc.resizable) &&
        SdlX11::StartMoveResize(w->sdl.get(), direction, screen.x, screen.y)) {
        m_coreDrag = nullptr;
        return true;
    }
    // Wayland places top-level windows itself and has no request to start a
    // move or size outside its own hit test: a move, or a size that would
    // move the window's origin, stays where it is.
    if (m_isWayland && (!sizing || direction <= 2 || direction >= 6)) {
        m_coreDrag = nullptr;
        return true;
    }
    // The core follows the pointer; on X11 report it as the server has it,
    // since events read before a move are relative to the old position.
    m_coreDrag = window;
    return false;
}

POINT SdlBackend::PointerNow()
{
    int x = 0, y = 0;
    if (SdlX11::PointerPosition(AnyWindow(), x, y))
        return POINT{x, y};
    if (!m_isWayland) {
        SDL_GetGlobalMouseState(&x, &y);
        return POINT{x, y};
    }
    // Wayland tells where the pointer is only over our own windows, relative
    // to the one it is over.
    SDL_GetMouseState(&x, &y);
    SDL_Window* focus = SDL_GetMouseFocus();
    const NativeWindow* w = focus ? FindById(SDL_GetWindowID(focus)) : nullptr;
    return w ? POINT{w->rect.left + x, w->rect.top + y} : POINT{x, y};
}

POINT SdlBackend::DropPoint(const NativeWindow* w)
{
    if (m_isWayland && w && w->pointerSeen)
        return w->lastPointer;
    return PointerNow();
}

// SDL reports pointer positions relative to a window of its choosing (with
// SDL's capture, the window with the keyboard focus); the pair is consistent,
// the window is only a hint.
POINT SdlBackend::ScreenPoint(const NativeWindow* w, int x, int y)
{
    if ((m_coreDrag && !m_isWayland) || !w)
        return PointerNow();
    return POINT{w->rect.left + x, w->rect.top + y};
}

HWND SdlBackend::WindowAt(const NativeWindow* w, POINT screen) const
{
    if (!w || !w->visible)
        return nullptr;
    const RECT& r = w->rect;
    const bool inside = screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
    return inside ? w->hwnd : nullptr;
}

// A second press of the same button soon after the first and close to it on
// the screen is a double click (SDL measures within a window and with a
// wider radius); a third starts over.
int SdlBackend::CountClicks(MouseButton button, POINT screen, uint32_t timeMs)
{
    const bool dbl = !m_lastPressWasDouble && button == m_lastPressButton && timeMs - m_lastPressTime <= kDoubleClickMs &&
                     std::abs(screen.x - m_lastPressAt.x) <= kDoubleClickSize / 2 &&
                     std::abs(screen.y - m_lastPressAt.y) <= kDoubleClickSize / 2;
    m_lastPressButton = button;
    m_lastPressAt = screen;
    m_lastPressTime = timeMs;
    m_lastPressWasDouble = dbl;
    return dbl ? 2 : 1;
}

// Compares where SDL has the window with the core's rectangle and reports
// what the display changed by itself.
void SdlBackend::Reconcile(NativeWindow& w)
{
    const uint64_t now = NowMs();
    int x = 0, y = 0, cw = 0, ch = 0;
    SDL_GetWindowPosition(w.sdl.get(), &x, &y);
    SDL_GetWindowSize(w.sdl.get(), &cw, &ch);
    if (w.movePending) {
        if (x == w.moveTarget.x && y == w.moveTarget.y)
            w.movePending = false;
        else if (now - w.moveSince >= kSettleMs)
            w.movePending = false;  // the display placed it elsewhere
    }
    if (w.sizePending) {
        if (cw == w.sizeTarget.cx && ch == w.sizeTarget.cy)
            w.sizePending = false;
        else if (now - w.sizeSince >= kSettleMs)
            w.sizePending = false;
    }
    // SDL makes up positions of Wayland's top-level windows (0,0): there the
    // core's stay as they are.
    const bool moved = !m_isWayland && !w.movePending && (x != w.rect.left || y != w.rect.top);
    const bool sized = !w.sizePending && (cw != Width(w.rect) || ch != Height(w.rect));
    if (!moved && !sized)
        return;
    RECT r = w.rect;
    if (moved) {
        r.left = x;
        r.top = y;
    }
    const int width = sized ? cw : Width(w.rect);
    const int height = sized ? ch : Height(w.rect);
    r.right = r.left + width;
    r.bottom = r.top + height;
    w.rect = r;
    if (sized)
        ApplyShape(w, nullptr);
    BackendEvent e;
    e.type = sized ? BackendEvent::Resized : BackendEvent::Moved;
    e.window = w.hwnd;
    e.rect = r;
    Queue(std::move(e));
}

void SdlBackend::Translate(const SDL_Event& e)
{
    BackendEvent be;
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        // Only the newest of a run of positions matters.
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_MOUSEMOTION)
            return;
        NativeWindow* w = FindById(e.motion.windowID);
        be.type = BackendEvent::MouseMove;
        // SDL also sends positions of its own when its capture or focus
        // changes, with stale coordinates; the server's pointer is right.
        be.screen = m_isX11 ? PointerNow() : ScreenPoint(w, e.motion.x, e.motion.y);
        // While the pointer is grabbed (a button held, a capture) the events
        // name the grabbing window: the core finds the one below by itself.
        be.window = (e.motion.state || m_captured) ? nullptr : WindowAt(w, be.screen);
        be.buttons = e.motion.state;
        be.modifiers = CurrentModifiers();
        if (w) {
            w->pointerSeen = true;
            w->lastPointer = be.screen;
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        NativeWindow* w = FindById(e.button.windowID);
        be.type = e.type == SDL_MOUSEBUTTONDOWN ? BackendEvent::MouseDown : BackendEvent::MouseUp;
        be.button = ButtonOf(e.button.button);
        if (be.button == MouseButton::None)
            return;
        be.screen = ScreenPoint(w, e.button.x, e.button.y);
        be.window = (e.type == SDL_MOUSEBUTTONDOWN && !m_captured) ? WindowAt(w, be.screen) : nullptr;
        be.clicks = be.type == BackendEvent::MouseDown ? CountClicks(be.button, be.screen, e.button.timestamp) : 1;
        be.buttons = SDL_GetMouseState(nullptr, nullptr);
        be.modifiers = CurrentModifiers();
        if (be.type == BackendEvent::MouseUp && be.button == MouseButton::Left)
            m_coreDrag = nullptr;
        break;
    }
    case SDL_MOUSEWHEEL: {
        NativeWindow* w = FindById(e.wheel.windowID);
        float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            dx = -dx;
            dy = -dy;
        }
        be.type = BackendEvent::MouseWheel;
        be.screen = ScreenPoint(w, e.wheel.mouseX, e.wheel.mouseY);
        be.window = WindowAt(w, be.screen);
        be.modifiers = CurrentModifiers();
        be.buttons = SDL_GetMouseState(nullptr, nullptr);
        if (dy != 0.0f) {
            BackendEvent v = be;
            v.wheelDelta = static_cast<int>(std::lround(dy * 120.0f));
            Queue(std::move(v));
        }
        if (dx != 0.0f) {
            BackendEvent h = be;
            h.horizontal = true;
            h.wheelDelta = static_cast<int>(std::lround(dx * 120.0f));
            Queue(std::move(h));
        }
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        NativeWindow* w = FindById(e.key.windowID);
        sdl::KeyCodes codes =
            sdl::KeyCodesFromSdl(e.key.keysym.sym, e.key.keysym.scancode, (e.key.keysym.mod & KMOD_NUM) != 0);
        if (!codes.vk)
            return;
        be.type = e.type == SDL_KEYDOWN ? BackendEvent::KeyDown : BackendEvent::KeyUp;
        be.window = w ? w->hwnd : nullptr;
        be.vk = codes.vk;
        be.scancode = codes.scan;
        be.repeat = e.key.repeat != 0;
        be.modifiers = Modifiers(e.key.keysym.mod);
        break;
    }
    case SDL_TEXTINPUT: {
        NativeWindow* w = FindById(e.text.windowID);
        be.type = BackendEvent::Text;
        be.window = w ? w->hwnd : nullptr;
        be.text = e.text.text;
        be.modifiers = CurrentModifiers();
        if (be.text.empty())
            return;
        break;
    }
    case SDL_WINDOWEVENT: {
        NativeWindow* w = FindById(e.window.windowID);
        if (!w)
            return;
        be.window = w->hwnd;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: Reconcile(*w); return;
        case SDL_WINDOWEVENT_EXPOSED: be.type = BackendEvent::Exposed; break;
        case SDL_WINDOWEVENT_LEAVE:
            // SDL's capture changes report leaving windows the pointer is still over.
            if (m_isX11 && WindowAt(w, PointerNow()))
                return;
            be.type = BackendEvent::MouseLeave;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: be.type = BackendEvent::Activated; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: be.type = BackendEvent::Deactivated; break;
        case SDL_WINDOWEVENT_CLOSE: be.type = BackendEvent::CloseRequest; break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (w->minimized)
                return;
            w->minimized = true;
            be.type = BackendEvent::Minimized;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (!w->minimized)
                return;  // also sent when a maximised window is restored
            w->minimized = false;
            be.type = BackendEvent::Restored;
            break;
        default: return;
        }
        break;
    }
    // One drop of several files arrives as a begin, a file each and a
    // completion: the core gets it as one event with the paths in order.
    case SDL_DROPBEGIN:
        m_dropWindowId = e.drop.windowID;
        m_dropPaths.clear();
        return;
    case SDL_DROPFILE:
        if (m_dropPaths.empty())
            m_dropWindowId = e.drop.windowID;
        if (e.drop.file) {
            m_dropPaths.emplace_back(e.drop.file);
            SDL_free(e.drop.file);
        }
        return;
    case SDL_DROPTEXT:
        SDL_free(e.drop.file);
        return;
    case SDL_DROPCOMPLETE: {
        std::vector<std::string> paths = std::move(m_dropPaths);
        m_dropPaths.clear();
        const NativeWindow* w = FindById(e.drop.windowID ? e.drop.windowID : m_dropWindowId);
        m_dropWindowId = 0;
        if (paths.empty())
            return;
        be.type = BackendEvent::DropFiles;
        be.window = w ? w->hwnd : nullptr;
        be.screen = DropPoint(w);
        be.paths = std::move(paths);
        be.modifiers = CurrentModifiers();
        break;
    }
    case SDL_QUIT:
    case SDL_APP_TERMINATING: be.type = BackendEvent::Quit; break;
    default:
        if (e.type == m_wakeEvent)
            m_wakePending = false;
        return;
    }
    Queue(std::move(be));
}

void SdlBackend::PumpEvents(int timeoutMs)
{
    if (!m_started)
        return;
    // A hit test asks the core from inside SDL's pump; a window procedure
    // that pumps again from there only gets what was read already.
    if (!m_inSdl && m_events.empty()) {
        m_inSdl = true;
        SDL_Event e;
        int got = 0;
        if (timeoutMs < 0)
            got = SDL_WaitEvent(&e);
        else if (timeoutMs > 0)
            got = SDL_WaitEventTimeout(&e, timeoutMs);
        int count = 0;
        if (got) {
            Translate(e);
            ++count;
        }
        while (count < kMaxEventsPerPump && SDL_PollEvent(&e)) {
            Translate(e);
            ++count;
        }
        m_inSdl = false;
    }
    for (auto& [hwnd, w] : m_windows)
        if (w->movePending || w->sizePending)
            Reconcile(*w);
    // Delivered one at a time from the member queue, so a nested pump (a
    // modal loop started by a handler) keeps the order.
    while (!m_events.empty()) {
        BackendEvent e = std::move(m_events.front());
        m_events.pop_front();
        if (m_client)
            m_client->OnBackendEvent(e);
    }
}

void SdlBackend::Wake()
{
    if (!m_started || m_wakePending.exchange(true))
        return;
    SDL_Event e{};
    e.type = m_wakeEvent;
    if (SDL_PushEvent(&e) != 1)
        m_wakePending = false;
}

uint64_t SdlBackend::NowMs() { return SDL_GetTicks64(); }

bool SdlBackend::SetClipboardText(const std::string& utf8) { return SDL_SetClipboardText(utf8.c_str()) == 0; }

std::string SdlBackend::GetClipboardText()
{
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

bool SdlBackend::HasClipboardText() { return SDL_HasClipboardText() == SDL_TRUE; }

SIZE SdlBackend::ScreenSize()
{
    SDL_Rect r;
    if (SDL_GetDisplayBounds(0, &r) != 0)
        return SIZE{1024, 768};
    return SIZE{r.w, r.h};
}

RECT SdlBackend::WorkArea()
{
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0)
        return RECT{0, 0, 1024, 768};
    return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
}

void SdlBackend::SetCursor(CursorShape shape)
{
    if (!m_started || shape == m_cursorShape)
        return;
    if (shape == CursorShape::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        m_cursorShape = shape;
        return;
    }
    auto& cursor = m_cursors[static_cast<size_t>(shape)];
    if (!cursor)
        cursor.reset(SDL_CreateSystemCursor(SystemCursor(shape)));
    if (!cursor)
        return;
    if (m_cursorShape == CursorShape::Hidden)
        SDL_ShowCursor(SDL_ENABLE);
    SDL_SetCursor(cursor.get());
    m_cursorShape = shape;
}

POINT SdlBackend::CursorPos() { return PointerNow(); }

void SdlBackend::CaptureMouse(HWND window, bool capture)
{
    if (!m_started)
        return;
    if (capture && !Find(window))
        return;
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
    m_captured = capture ? window : nullptr;
}

void SdlBackend::EnableTextInput(bool enable)
{
    if (!m_started || enable == (SDL_IsTextInputActive() == SDL_TRUE))
        return;
    if (enable)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlBackend::Beep() { SdlX11::Bell(AnyWindow()); }

namespace {

std::unique_ptr<Backend> MakeSdlBackend()
{
    // SDL's offscreen and dummy drivers show nothing: only taken when asked for.
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    const bool allowVirtual =
        forced && (std::strcmp(forced, "offscreen") == 0 || std::strcmp(forced, "dummy") == 0);
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->Start(allowVirtual))
        return nullptr;
    return backend;
}

const BackendRegistration kSdlRegistration("sdl", MakeSdlBackend);

}  // namespace

}  // namespace sarvo
