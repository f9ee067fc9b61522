#pragma once
// The progress bar's native part: a bar drawn from skin images or shaded in
// its colour, with a percentage text and a caption.

#include <string>

#include "controls/CChildWnd.h"
#include "style/ZyLazyFont.h"

class CMacProgressCtrl : public CChildWnd {
public:
    // The platform's progress bar styles.
    static constexpr DWORD kSmooth = 0x0001;
    static constexpr DWORD kVertical = 0x0004;

    COLORREF barColor = 0xD2AE97;
    COLORREF backgroundColor = 0xFFFFFF;
    int position = 0;
    bool transparent = false;
    bool border = false;  // keep the static edge
    bool showProgress = true;
    std::string caption;
    std::string captionAlign;  // "left", "right" or "center"
    COLORREF textColor = 0;
    ZyLazyFont font;
    int decoratePos = 0;
};
