#pragma once
// A child window of the framework's default class: the native part of a
// control that draws itself (the combo box, the spin edit) and, until the
// platform has their classes, of the list view, tab control and tool bar
// controls. Create and CreateEx take what
// the platform's control classes take, so that a control keeps its call when
// its native part moves onto the real class.

#include "platform/core/CWnd.h"

class CChildWnd : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) { return CreateEx(0, style, rect, parent, id); }
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::CreateEx(exStyle, nullptr, "", style, rect, parent, id);
    }
    using CWnd::CreateEx;
};
