#pragma once
// Two-state box with a caption, drawn from a skin image (left half unchecked,
// right half checked) or as a drawn box. Inside a group, radio children are in
// group mode: a click goes to the group instead of toggling the box.

#include <string>

#include "platform/core/WinTypes.h"
#include "style/ZyLazyFont.h"
#include "xul/CZyWidget.h"

class CZyCheckBox : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 16;
    static constexpr int kDefaultHeight = 16;

    CZyCheckBox();
    ~CZyCheckBox() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Custom-drawn part.
    std::string caption;
    int checkState = 0;  // 1 checked
    COLORREF checkColor = 0xFA0000;
    COLORREF boxColor = 0xFFFFFF;
    COLORREF textColor = 0;

    ZyLazyFont font;
    int drawWidth = 0;
    int drawHeight = 0;
    bool initialCheck = false;  // "checked" from the document
    // Set by the group builder for radio children: clicks go to the group.
    bool groupMode = false;
};
