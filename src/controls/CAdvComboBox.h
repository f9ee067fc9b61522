#pragma once
// The combo box's native part: a plain child window that does all of a combo
// box's work itself (field, drop button, drop-down list); no native combo box.

#include "controls/CChildWnd.h"

class CAdvComboBox : public CChildWnd {
public:
    // The platform's combo box styles, kept so that a script's style test
    // keeps its meaning.
    static constexpr DWORD kDropDown = 0x0002;      // editable field
    static constexpr DWORD kDropDownList = 0x0003;  // choice only
};
