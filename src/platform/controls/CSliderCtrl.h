/*
 * Declares a slider object that stores no values of its own: its calls read and write the trackbar
 * window, so they need that window to exist first.
 */
#pragma once
// The framework's slider: a CWnd over the trackbar class.

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CSliderCtrl : public CWnd {
public:
    CSliderCtrl() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    int GetPos() const;
    // Redraws by default, while the range and selection setters do not; a caller changing those on
    // a visible slider passes TRUE to have it repainted.
    void SetPos(int pos, BOOL redraw = TRUE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void GetRange(int& lower, int& upper) const;
    // 32-bit values; the position is clamped into the new range.
    void SetRangeMin(int lower, BOOL redraw = FALSE);
    void SetRangeMax(int upper, BOOL redraw = FALSE);
    void SetRange(int lower, int upper, BOOL redraw = FALSE);
    // Returns the size before the change, as SetLineSize does.
    int SetPageSize(int size);
    int GetPageSize() const;
    int SetLineSize(int size);
    int GetLineSize() const;
    void SetTicFreq(int freq);
    void SetSelection(int start, int end, BOOL redraw = FALSE);
    void GetSelection(int& start, int& end) const;
    void ClearSel(BOOL redraw = FALSE);
    void GetChannelRect(LPRECT rect) const;
    void GetThumbRect(LPRECT rect) const;
};
