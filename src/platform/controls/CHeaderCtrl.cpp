/*
 * Wraps the header's messages; the items and the image list setting stay in the window. Item,
 * rectangle, hit-test and layout calls pass the caller's own struct by address, and SendMessage
 * returns after the control has handled it, so results can be read from it at once.
 */
#include "platform/controls/CHeaderCtrl.h"

#include "platform/gfx/CImageList.h"

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Goes through CreateEx so that registering the control classes, which has to come before the
    // window is made, stands in one place.
    return CreateEx(0, style, rect, parent, id);
}

BOOL CHeaderCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::CreateEx(exStyle, WC_HEADER, nullptr, style, rect, parent, id);
}

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }

int CHeaderCtrl::InsertItem(int index, HDITEM* item)
{
    return static_cast<int>(SendMessage(HDM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(index))); }

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const
{
    // item->mask must name the wanted fields before the call.
    return static_cast<BOOL>(SendMessage(HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item)
{
    return static_cast<BOOL>(SendMessage(HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CHeaderCtrl::HitTest(LPHDHITTESTINFO info) const
{
    return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

BOOL CHeaderCtrl::Layout(HDLAYOUT* layout)
{
    return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout)));
}

HIMAGELIST CHeaderCtrl::SetImageList(HIMAGELIST list)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* list)
{
    // The handle type selects the other overload, so this does not call itself. A null list takes
    // the images away. The old handle is dropped, so a caller who needs it must use the HIMAGELIST
    // form.
    SetImageList(list ? list->GetSafeHandle() : nullptr);
    // The framework hands back a temporary object for the old list; callers here keep their own.
    return nullptr;
}

HIMAGELIST CHeaderCtrl::GetImageList() const { return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)); }

int CHeaderCtrl::GetBitmapMargin() const { return static_cast<int>(SendMessage(HDM_GETBITMAPMARGIN)); }

int CHeaderCtrl::SetBitmapMargin(int width)
{
    return static_cast<int>(SendMessage(HDM_SETBITMAPMARGIN, static_cast<WPARAM>(width)));
}
