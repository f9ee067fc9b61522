#pragma once
// The framework's tool bar control: a CWnd over the tool bar class.

#include "platform/controls/ToolbarDefs.h"
#include "platform/core/CWnd.h"

class CToolBarCtrl : public CWnd {
public:
    CToolBarCtrl() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    void SetButtonStructSize(int size);
    BOOL AddButtons(int count, const TBBUTTON* buttons);
    BOOL InsertButton(int index, const TBBUTTON* button);
    BOOL DeleteButton(int index);
    int GetButtonCount() const;
    HIMAGELIST SetImageList(HIMAGELIST list);
    BOOL PressButton(int command, BOOL press = TRUE);
    BOOL IsButtonPressed(int command) const;
    BOOL GetItemRect(int index, LPRECT rect) const;
    BOOL SetButtonInfo(int command, TBBUTTONINFO* info);
    int GetButtonInfo(int command, TBBUTTONINFO* info) const;
    void AutoSize();
    // The button under a client point, negative when none.
    int HitTest(LPPOINT point) const;
    int GetHotItem() const;
    int SetHotItem(int index);
};
