#pragma once
// The "Static" class: text with alignment (SS_LEFT, SS_CENTER, SS_RIGHT,
// SS_CENTERIMAGE for one vertically centred line), filled rectangles and
// frames, a bitmap (SS_BITMAP with STM_SETIMAGE), or drawn by the parent
// (SS_OWNERDRAW). Colours come from WM_CTLCOLORSTATIC. Without SS_NOTIFY it
// is transparent to the pointer; with it, presses send STN_CLICKED.

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeStatic : public NativeControl {
public:
    NativeStatic(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    UINT Type() const { return Style() & SS_TYPEMASK; }
    void Paint();

    HANDLE m_image = nullptr;  // STM_SETIMAGE / STM_SETICON; not owned
};

}  // namespace sarvo::controls
