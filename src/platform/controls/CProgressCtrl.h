#pragma once
// The framework's progress bar: a CWnd over the progress class.

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CProgressCtrl : public CWnd {
public:
    CProgressCtrl() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    // Range: the 16-bit form keeps its packing; the 32-bit form takes any ints.
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Each returns the position before the change; positions are clamped into the range.
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
    // The colours before; CLR_DEFAULT is the system's.
    COLORREF SetBarColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
};
