#pragma once
// The list control's native part: a report list view whose cells are drawn
// by their column's kind (text, edit, check box, choice, image, progress).

#include "controls/CChildWnd.h"
#include "platform/sys/SystemMetrics.h"

class CXListCtrl : public CChildWnd {
public:
    // The platform's list view styles the list is made with.
    static constexpr DWORD kReport = 0x0001;
    static constexpr DWORD kShowSelectionAlways = 0x0008;

    int itemWidth = 40;  // row image list size; the row height follows itemHeight
    int itemHeight = 40;
    int headerFontSize = 120;  // tenths of a point
    COLORREF highlightColor = GetSysColor(COLOR_HIGHLIGHT);
    COLORREF highlightTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    COLORREF backgroundColor = GetSysColor(COLOR_WINDOW);
    COLORREF textColor = GetSysColor(COLOR_WINDOWTEXT);
};
