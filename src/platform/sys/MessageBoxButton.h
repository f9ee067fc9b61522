#pragma once
// A push button of the drawn message box: the system's 3-D look, pressed
// while the left button is held over it or Space is down, a thick frame when
// it is the default. A click sends WM_COMMAND (BN_CLICKED) to the dialog;
// gaining the focus sends BN_SETFOCUS, so the dialog can move the default.

#include "platform/core/CString.h"
#include "platform/core/CWnd.h"

class CFont;

namespace sarvo {

class MessageBoxButton : public CWnd {
public:
    BOOL Create(const char* caption, const RECT& rect, CWnd* dialog, UINT id, CFont* font);
    void SetDefault(bool isDefault);
    bool IsDefault() const { return m_default; }
    // The mnemonic letter of the caption ("&Yes": 'Y'), 0 when none.
    char Mnemonic() const;
    const CString& Caption() const { return m_caption; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void SetPushed(bool pushed);
    void Click();

    CString m_caption;
    CFont* m_font = nullptr;
    bool m_default = false;
    bool m_pushed = false;
    bool m_tracking = false;  // the left button went down here and is held
    bool m_spaceDown = false;
};

}  // namespace sarvo
