// AnimateWindow: a window revealed or hidden step by step (slide, expansion
// from the centre, blend) by cutting its display shape and opacity frame by
// frame, while a local loop keeps the application's messages flowing.

#include "platform/core/WindowAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"

using sarvo::core::Window;
using sarvo::core::WindowSystem;

namespace {

WindowSystem& ws() { return WindowSystem::Get(); }

// About 60 frames a second.
constexpr UINT kFrameMs = 16;

constexpr DWORD kDirections = AW_HOR_POSITIVE | AW_HOR_NEGATIVE | AW_VER_POSITIVE | AW_VER_NEGATIVE;

bool g_animateOnHeadless = false;

// The shown fraction of the window: growing while showing, shrinking while hiding.
double Shown(DWORD flags, double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    return (flags & AW_HIDE) ? 1.0 - progress : progress;
}

int Part(int length, double fraction) { return static_cast<int>(std::lround(length * fraction)); }

// The span [start, end) of a side `length` long shown at `fraction`. The
// moving edge travels in the animation's direction: right to left (or bottom
// to top) a showing window grows from its far edge, a hiding one shrinks
// towards its near edge.
void Span(bool negative, bool hide, int length, double fraction, LONG& start, LONG& end)
{
    int shown = Part(length, fraction);
    if (negative != hide) {
        start = length - shown;
        end = length;
    } else {
        start = 0;
        end = shown;
    }
}

bool Animates()
{
    if (!sarvo::HasBackend())
        return false;
    return g_animateOnHeadless || ws().Display().ShowsWindows();
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Moves the reveal to `progress`; the display hears only of changes.
void ShowFrame(Window* w, DWORD flags, double progress)
{
    RECT reveal = sarvo::core::AnimationReveal(flags, w->Width(), w->Height(), progress);
    BYTE alpha = sarvo::core::AnimationAlpha(flags, progress);
    if (!SameRect(reveal, w->revealed)) {
        w->revealed = reveal;
        sarvo::core::UpdateDisplayShape(w);
    }
    if (alpha != w->revealAlpha) {
        w->revealAlpha = alpha;
        sarvo::core::UpdateDisplayOpacity(w);
    }
}

}  // namespace

namespace sarvo::core {

RECT AnimationReveal(DWORD flags, int width, int height, double progress)
{
    width = std::max(0, width);
    height = std::max(0, height);
    RECT r{0, 0, width, height};
    if (flags & AW_BLEND)
        return r;
    double f = Shown(flags, progress);
    if (flags & AW_CENTER) {
        int w = Part(width, f), h = Part(height, f);
        r.left = (width - w) / 2;
        r.top = (height - h) / 2;
        r.right = r.left + w;
        r.bottom = r.top + h;
        return r;
    }
    const bool hide = (flags & AW_HIDE) != 0;
    if (flags & (AW_HOR_POSITIVE | AW_HOR_NEGATIVE))
        Span((flags & AW_HOR_NEGATIVE) != 0, hide, width, f, r.left, r.right);
    if (flags & (AW_VER_POSITIVE | AW_VER_NEGATIVE))
        Span((flags & AW_VER_NEGATIVE) != 0, hide, height, f, r.top, r.bottom);
    return r;
}

BYTE AnimationAlpha(DWORD flags, double progress)
{
    if (!(flags & AW_BLEND))
        return 255;
    return static_cast<BYTE>(Part(255, Shown(flags, progress)));
}

void UpdateDisplayShape(Window* w)
{
    if (!w->IsTopLevel() || !w->onBackend)
        return;
    const bool whole = !w->animating || SameRect(w->revealed, RECT{0, 0, w->Width(), w->Height()});
    if (whole) {
        std::vector<RECT> rects;
        if (w->shape)
            rects = w->shape->GetRects();
        ws().Display().SetShape(w->handle, w->shape != nullptr, rects);
        return;
    }
    CRgn cut;
    cut.CreateRectRgnIndirect(&w->revealed);
    if (w->shape)
        cut.CombineRgn(&cut, w->shape.get(), RGN_AND);
    ws().Display().SetShape(w->handle, true, cut.GetRects());
}

void UpdateDisplayOpacity(Window* w)
{
    if (!w->IsTopLevel() || !w->onBackend)
        return;
    int alpha = w->alpha;
    if (w->animating)
        alpha = (alpha * w->revealAlpha + 127) / 255;
    ws().Display().SetOpacity(w->handle, static_cast<BYTE>(alpha));
}

void SetAnimateOnHeadless(bool animate) { g_animateOnHeadless = animate; }

}  // namespace sarvo::core

BOOL AnimateWindow(HWND hwnd, DWORD time, DWORD flags)
{
    Window* w = ws().Live(hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId() || w->animating)
        return FALSE;
    const bool hide = (flags & AW_HIDE) != 0;
    const bool blend = (flags & AW_BLEND) != 0;
    // As on the platform: nothing to show or hide, or a slide that goes nowhere, fails.
    if (hide != ((w->style & WS_VISIBLE) != 0))
        return FALSE;
    if (!blend && !(flags & AW_CENTER) && !(flags & kDirections))
        return FALSE;
    if (blend && w->IsChild())
        return FALSE;
    const bool activate = !hide && (flags & AW_ACTIVATE) && w->IsTopLevel();
    if (time == 0 || w->IsChild() || !w->onBackend || !Animates()) {
        sarvo::core::ApplyShow(w, !hide, activate);
        return TRUE;
    }

    std::shared_ptr<Window> keep = ws().FindLive(hwnd);
    w->animating = true;
    w->revealed = RECT{0, 0, w->Width(), w->Height()};
    w->revealAlpha = 255;
    ShowFrame(w, flags, 0.0);
    if (!hide)
        sarvo::core::ApplyShow(w, true, activate);

    sarvo::Backend& display = ws().Display();
    const uint64_t start = display.NowMs();
    UINT_PTR tick = ::SetTimer(nullptr, 0, kFrameMs, nullptr);
    bool quit = false;
    int quitCode = 0;
    MSG msg;
    while (w->alive && (hide || (w->style & WS_VISIBLE))) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            // Finish at once and leave the quit for the application's own loop.
            quit = true;
            quitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == tick) {
            if (!w->alive)
                break;
            double progress = static_cast<double>(display.NowMs() - start) / time;
            ShowFrame(w, flags, progress);
            if (progress >= 1.0)
                break;
            continue;
        }
        if (!sarvo::PreTranslateThreadMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    ::KillTimer(nullptr, tick);

    if (w->alive) {
        // Hidden first, so that the whole window never flashes on the way out.
        if (hide)
            sarvo::core::ApplyShow(w, false, false);
        w->animating = false;
        w->revealAlpha = 255;
        sarvo::core::UpdateDisplayShape(w);
        if (blend)
            sarvo::core::UpdateDisplayOpacity(w);
    }
    if (quit)
        ::PostQuitMessage(quitCode);
    return TRUE;
}
