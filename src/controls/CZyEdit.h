#pragma once
// Single-line text field with its own colours, an optional one-pixel border,
// optional transparency and skin image behind the text, margins, a length
// limit and a read-only mode.

#include "platform/core/WinTypes.h"
#include "style/ZyLazyFont.h"
#include "xul/CZyWidget.h"

class CZyEdit : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 20;

    CZyEdit();
    ~CZyEdit() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Edit field part.
    bool border = true;
    ZyLazyFont font;
    bool readOnly = false;
    bool transparent = false;
    bool capturing = false;
    bool tipEnabled = false;
    COLORREF textColor = 0;
    COLORREF backgroundColor = 0xFFFFFF;
    COLORREF borderColor = 0;
    bool tipWhenEmpty = true;

    int leftMargin = 2;
    int rightMargin = 2;
    int topMargin = 2;
    int bottomMargin = 2;
};
