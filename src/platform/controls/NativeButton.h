#pragma once
// The "Button" class: a push button in the system look, or drawn by its
// parent through WM_DRAWITEM when BS_OWNERDRAW is set (which may change at
// any time). A click (press and release inside, Space, Enter, BM_CLICK)
// sends BN_CLICKED to the parent. Check boxes (BS_CHECKBOX, BS_3STATE and
// their auto forms) and radio buttons (BS_RADIOBUTTON, BS_AUTORADIOBUTTON)
// keep a check state and draw a box or a round mark beside their caption
// (BS_LEFTTEXT puts the caption first); the auto forms change it on a click.

#include <string>

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeButton : public NativeControl {
public:
    NativeButton(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    UINT Type() const { return Style() & BS_TYPEMASK; }
    void SetPushed(bool pushed);
    void Click();
    void Paint();
    // The check-box and radio-button look.
    void PaintCheck(CDC& dc, const RECT& client, const std::string& caption);
    std::string Caption() const;

    bool m_pushed = false;    // drawn held down (BST_PUSHED)
    bool m_tracking = false;  // the left button went down on it and is still held
    bool m_spaceDown = false;
    UINT m_check = BST_UNCHECKED;
};

}  // namespace sarvo::controls
