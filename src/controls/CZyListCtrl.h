#pragma once
// Multi-column report list whose columns are its column children, with a
// custom-drawn header, fixed row heights and a message when it is empty.

#include "platform/core/WinTypes.h"
#include "xul/CZyWidget.h"

class CZyListCtrl : public CZyWidget {
public:
    CZyListCtrl();
    ~CZyListCtrl() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // List part.
    int itemWidth = 40;  // row image list size; the row height follows itemHeight
    int itemHeight = 40;
    int headerFontSize = 120;  // tenths of a point
    COLORREF highlightColor;
    COLORREF highlightTextColor;
    COLORREF backgroundColor;
    COLORREF textColor;
};
