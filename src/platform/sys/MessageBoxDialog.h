#pragma once
// The message box as the platform draws it: a modal top-level window with a
// caption bar, an icon, the text and the buttons of the MB_ set. Enter presses
// the focused (at first the default) button, Escape and the close box answer
// Cancel (No when the set has no Cancel, OK for a lone OK), the buttons'
// letters answer directly, Ctrl+C copies the box as text. The owner is
// disabled while the box is up.
//
// Where the backend shows windows MessageBox() shows this dialog; elsewhere
// (the headless backend) the message-box policy answers instead.

#include <memory>
#include <vector>

#include "platform/core/CWnd.h"
#include "platform/gfx/CFont.h"
#include "platform/sys/MessageBox.h"
#include "platform/controls/CButton.h"

namespace sarvo {

class MessageBoxDialog : public CWnd {
public:
    explicit MessageBoxDialog(const MessageBoxRecord& box);
    ~MessageBoxDialog() override;

    // Shows the box and runs a nested modal loop until it is answered.
    // Returns the ID of the answer (never 0).
    int DoModal();

    // Shows a box modally on the calling (user-interface) thread.
    static int Run(const MessageBoxRecord& box);

    // The button IDs of a box type, left to right.
    static std::vector<int> ButtonIds(UINT type);
    // The answer of Escape and the close box, 0 when the set has none.
    static int EscapeAnswer(UINT type);
    // The dialog's window class name (to find open boxes).
    static const char* ClassName();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    struct Layout;
    void Measure();
    void CreateButtons();
    void Paint();
    void PaintIcon(class CDC& dc, const RECT& r);
    void End(int id);
    void MakeDefault(size_t index);
    void MoveFocus(int step);
    int FocusedButton() const;  // index, -1 when none has the focus
    void CopyToClipboard();
    RECT CloseBoxRect() const;

    MessageBoxRecord m_box;
    std::unique_ptr<Layout> m_layout;
    CFont m_font;
    CFont m_captionFont;
    CFont m_glyphFont;
    std::vector<std::unique_ptr<CButton>> m_buttons;
    std::vector<int> m_ids;  // of m_buttons
    int m_defaultIndex = 0;
    bool m_active = false;
    bool m_ended = false;
    bool m_closePressed = false;
    bool m_closeTracking = false;
};

// Lets MessageBox() show the drawn dialog on display backends.
void InstallDrawnMessageBoxes();

}  // namespace sarvo
