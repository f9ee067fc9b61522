/*
 * Drives a picture through its frames with one window timer. Start draws frame 0 and arms the
 * timer, each tick disposes of the frame on show, draws the next and arms the timer again, and
 * painting only copies the composed image to the window. The playing flag decides whether a tick
 * counts, so Stop, Unload and OnDestroy all end play through it.
 */
#include "controls/CPictureEx.h"

#include "platform/gfx/CDC.h"

CPictureEx::CPictureEx() = default;

CPictureEx::~CPictureEx() { Stop(); }

bool CPictureEx::Load(const std::string& path)
{
    // Unloading comes first, so a failed load leaves the control empty instead of showing the old
    // picture.
    Unload();
    if (!picture.LoadFile(path))
        return false;
    animated = picture.IsAnimated();
    if (m_hWnd)
        Invalidate(FALSE);
    return true;
}

void CPictureEx::Unload()
{
    Stop();
    picture.Unload();
    animated = false;
    currentFrame = 0;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CPictureEx::Start()
{
    if (playing || !picture.IsLoaded() || !m_hWnd)
        return;
    if (!animated) {
        picture.DrawStill();
        Invalidate(FALSE);
        return;
    }
    picture.Clear();
    currentFrame = 0;
    playing = SetTimer(kFrameTimer, picture.DelayMs(0)) != 0;
    if (playing)
        ShowFrame(0);
}

void CPictureEx::Stop()
{
    if (!playing)
        return;
    playing = false;
    if (m_hWnd && ::IsWindow(m_hWnd))
        KillTimer(kFrameTimer);
}

void CPictureEx::ShowFrame(size_t index)
{
    currentFrame = index;
    picture.DrawFrame(index);
    Invalidate(FALSE);
}

void CPictureEx::OnTimer(UINT_PTR id)
{
    if (id != kFrameTimer) {
        CStatic::OnTimer(id);
        return;
    }
    // A WM_TIMER already queued survives KillTimer, so a tick can still arrive after Stop.
    if (!playing) {
        KillTimer(kFrameTimer);
        return;
    }
    picture.DisposeFrame(currentFrame);
    size_t next = currentFrame + 1;
    if (next >= picture.FrameCount()) {
        // The loop restarts on a cleared image, as Start does: with 3 frames, frame 2 is followed
        // by 0.
        picture.Clear();
        next = 0;
    }
    ShowFrame(next);
    SetTimer(kFrameTimer, picture.DelayMs(next));
}

void CPictureEx::OnDestroy()
{
    Stop();
    CStatic::OnDestroy();
}

BOOL CPictureEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CPictureEx::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    if (dc) {
        CRect client;
        GetClientRect(&client);
        const CSurface& image = picture.Image();
        // Whatever the image does not cover shows the neutral colour.
        const int w = image.IsValid() ? image.Width() : 0;
        const int h = image.IsValid() ? image.Height() : 0;
        // An image of 60 by 80 in a client of 100 by 80 has the whole client filled first, then
        // covers its part.
        if (client.Width() > w || client.Height() > h)
            dc->FillSolidRect(&client, picture.neutralColor);
        if (w > 0 && h > 0) {
            const RECT all{0, 0, w, h};
            dc->DrawSurface(image, all, all, false);
        }
    }
    ::EndPaint(m_hWnd, &ps);
}
