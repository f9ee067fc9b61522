#pragma once
// The tool bar class: one row of buttons from the client's left edge, each as
// high as the bar (with CCS_NORESIZE; otherwise TB_AUTOSIZE makes the bar as
// wide as its parent and as high as a button). Flat buttons show only their
// image and text until the pointer is over them (a raised frame) or they are
// pressed (sunken). A click on an enabled button sends WM_COMMAND (its
// command id, BN_CLICKED, the bar) to the parent. Each paint asks the parent
// first (NM_CUSTOMDRAW, CDDS_PREPAINT) so that it can paint the ground the
// buttons go on.

#include <string>
#include <vector>

#include "platform/controls/NativeControl.h"
#include "platform/controls/ToolbarDefs.h"

namespace sarvo::controls {

class NativeToolbar : public NativeControl {
public:
    NativeToolbar(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

    static constexpr int kPadding = 6;     // on each side of a button's contents
    static constexpr int kImageGap = 4;    // between the image and the text
    static constexpr int kMinWidth = 24;   // a button without autosize
    static constexpr int kSeparator = 8;

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Button {
        int image = I_IMAGENONE;
        int command = 0;
        BYTE state = TBSTATE_ENABLED;
        BYTE style = BTNS_BUTTON;
        DWORD_PTR data = 0;
        std::string text;
        int fixedWidth = 0;  // from TBIF_SIZE, 0 when unset
        mutable int textWidth = -1;  // measured once per text and font
    };

    bool Insert(int index, const TBBUTTON& b);
    int IndexOf(int command) const;
    bool HasImage(const Button& b) const;
    int NaturalWidth(const Button& b) const;
    void Layout();
    int ButtonHeight() const;
    int HitTest(POINT p) const;
    void SetHot(int index);
    void Paint();
    LRESULT ButtonInfo(UINT msg, WPARAM wParam, TBBUTTONINFO* info);

    std::vector<Button> m_buttons;
    std::vector<RECT> m_rects;
    HIMAGELIST m_images = nullptr;
    int m_hot = -1;
    int m_pressing = -1;  // the button the left button went down on
    bool m_tracking = false;
};

}  // namespace sarvo::controls
