/*
 * Wraps a native tool bar window in typed calls: below Create, each method packs its arguments
 * into one TB_ message and casts the reply, so no button state is kept on this side. The window
 * must exist before any of them is used. Buttons are addressed in two ways: by position when
 * inserting, deleting, measuring or setting the hot item, and by command id when pressing or when
 * reading and changing button info.
 */
#include "platform/controls/CToolBarCtrl.h"

#include "platform/controls/ControlDefs.h"

BOOL CToolBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The class has to be known before CreateEx looks it up by name; repeated calls do not
    // register again.
    sarvo::RegisterControlClasses();
    return CWnd::CreateEx(0, TOOLBARCLASSNAME, nullptr, style, rect, parent, id);
}

void CToolBarCtrl::SetButtonStructSize(int size) { SendMessage(TB_BUTTONSTRUCTSIZE, static_cast<WPARAM>(size)); }

BOOL CToolBarCtrl::AddButtons(int count, const TBBUTTON* buttons)
{
    return static_cast<BOOL>(
        SendMessage(TB_ADDBUTTONS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons)));
}

BOOL CToolBarCtrl::InsertButton(int index, const TBBUTTON* button)
{
    return static_cast<BOOL>(
        SendMessage(TB_INSERTBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
}

BOOL CToolBarCtrl::DeleteButton(int index)
{
    return static_cast<BOOL>(SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index)));
}

int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }

HIMAGELIST CToolBarCtrl::SetImageList(HIMAGELIST list)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
}

BOOL CToolBarCtrl::PressButton(int command, BOOL press)
{
    // The new state travels in the low word of lParam: TRUE gives 1, FALSE gives 0.
    return static_cast<BOOL>(SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(command), MAKELONG(press, 0)));
}

BOOL CToolBarCtrl::IsButtonPressed(int command) const
{
    return static_cast<BOOL>(SendMessage(TB_ISBUTTONPRESSED, static_cast<WPARAM>(command)));
}

BOOL CToolBarCtrl::GetItemRect(int index, LPRECT rect) const
{
    return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

BOOL CToolBarCtrl::SetButtonInfo(int command, TBBUTTONINFO* info)
{
    return static_cast<BOOL>(
        SendMessage(TB_SETBUTTONINFO, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(info)));
}

int CToolBarCtrl::GetButtonInfo(int command, TBBUTTONINFO* info) const
{
    return static_cast<int>(SendMessage(TB_GETBUTTONINFO, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(info)));
}

void CToolBarCtrl::AutoSize() { SendMessage(TB_AUTOSIZE); }

int CToolBarCtrl::HitTest(LPPOINT point) const
{
    return static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(point)));
}

int CToolBarCtrl::GetHotItem() const { return static_cast<int>(SendMessage(TB_GETHOTITEM)); }

// An index of -1 widens to a WPARAM with all bits set, which in the platform's protocol means no
// hot item.
int CToolBarCtrl::SetHotItem(int index) { return static_cast<int>(SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(index))); }
