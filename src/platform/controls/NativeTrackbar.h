#pragma once
// The trackbar class: a thumb on a channel standing for a position in a
// range. The channel runs 13 px in from both ends (4 px thick, centred
// across); the 10 x 15 thumb is centred on
//   x(v) = 13 + (v - lo) * (W - 26) / (hi - lo)
// (the axes swapped with TBS_VERT), so that a press lands where a control
// painting over it draws. Dragging the thumb, pressing the channel beside it
// and the keys move it; each move is told to the parent as WM_HSCROLL
// (WM_VSCROLL when vertical) with the trackbar as lParam.

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeTrackbar : public NativeControl {
public:
    NativeTrackbar(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

    static constexpr int kChannelInset = 13;
    static constexpr int kChannelThickness = 4;
    static constexpr int kThumbLength = 10;  // along the channel
    static constexpr int kThumbBreadth = 15;

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool Vertical() const { return (Style() & TBS_VERT) != 0; }
    // Length of the client area along the channel, and across it.
    int Along() const;
    int Across() const;
    RECT ChannelRect() const;
    RECT ThumbRect() const;
    // Pixel along the channel of value v, and the value under a pixel (clamped).
    int PixelOf(int v) const;
    int ValueAt(int pixel) const;
    int Clamp(int v) const;
    // Moves to pos (clamped), repainting when it changed; true when it did.
    bool MoveTo(int pos);
    // WM_HSCROLL / WM_VSCROLL to the parent; false when the trackbar died meanwhile.
    bool Notify(int code);
    void Paint();
    void OnButtonDown(POINT p);
    void OnKey(UINT key);

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_page = 20;
    int m_line = 1;
    int m_ticFreq = 1;
    int m_selStart = 0;
    int m_selEnd = 0;
    bool m_dragging = false;
    bool m_paging = false;
    bool m_keyMoved = false;
};

}  // namespace sarvo::controls
