#pragma once
// The edit field's native part: a native edit with its own colours, an
// optional one-pixel border, transparency and a read-only mode.

#include "platform/controls/CEdit.h"
#include "style/ZyLazyFont.h"

class CReadOnlyEdit : public CEdit {
public:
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
};
