#pragma once
// The slider's native part: a time-line slider with a thumb and channel, an
// ordered list of selected spans, position texts and a middle text.

#include <string>
#include <vector>

#include "controls/CChildWnd.h"
#include "style/ZyLazyFont.h"

struct _trimspan {
    int start = 0;
    int end = 0;
};

struct _PosText {
    int position = 0;
    int alignment = 0;  // 0: ends at the position, 1: centred on it, 2: starts at it
    std::string text;
};

class CMacSliderCtrl : public CChildWnd {
public:
    // The platform's slider styles.
    static constexpr DWORD kAutoTicks = 0x0001;
    static constexpr DWORD kVertical = 0x0002;
    static constexpr DWORD kSelectionRange = 0x0020;

    COLORREF thumbColor = 0;
    COLORREF selectionColor = 0;
    COLORREF goneColor = 0;
    int thumbWidth = 10;  // thumb drawn without a thumb image
    int thumbHeight = 15;
    int channelHeight = 0;
    int position = 0;
    bool horizontal = true;
    std::vector<_trimspan> spans;  // disjoint, ascending
    std::vector<_PosText> posTexts;
    std::string midText = "00:00:00";
    int midTextCentre = 0;  // the middle text is centred on half this value
    int textTop = 0;
    int midOffset = 0;
    COLORREF textColor = 0;  // 0: the system grey-text colour
    ZyLazyFont font;
};
