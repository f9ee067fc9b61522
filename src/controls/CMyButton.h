#pragma once
// The spin edit's popup button ("v", at its left with the popup slider
// style): a push button that asks the spin edit to open its slider.

#include "platform/controls/CButton.h"

class CMyButton : public CButton {
protected:
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
