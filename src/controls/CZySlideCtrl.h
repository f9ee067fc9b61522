#pragma once
// Time-line slider for marking trim spans: a thumb and channel, an ordered list
// of selected spans, position texts and a middle text.

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "style/ZyLazyFont.h"
#include "xul/CZyWidget.h"

struct _trimspan {
    int start = 0;
    int end = 0;
};

struct _PosText {
    int position = 0;
    int alignment = 0;  // 0: ends at the position, 1: centred on it, 2: starts at it
    std::string text;
};

class CZySlideCtrl : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 40;

    CZySlideCtrl();
    ~CZySlideCtrl() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Slider part.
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
