/*
 * Paints the rows of the drop-down from the combo's own items, colours and font; the list's row
 * number serves as the index into those items.
 */
#include "controls/CDropListBox.h"

#include <algorithm>

#include "controls/CAdvComboBox.h"
#include "controls/ZyControl.h"
#include "platform/gfx/CDC.h"
#include "style/CAutoFont.h"

int CDropListBox::RowsShown() const
{
    CRect client;
    GetClientRect(&client);
    // The division drops a row that is partly visible: 100 pixels at 18 a row give 5. The inner
    // limit prevents a division by zero, the outer one keeps a page at one row or more.
    return std::max(1, client.Height() / std::max(1, GetItemHeight()));
}

void CDropListBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = dis ? CDC::FromHandle(dis->hDC) : nullptr;
    const int index = dis ? static_cast<int>(dis->itemID) : -1;
    // An empty list asks for drawing with item -1, which has no entry in items.
    if (!dc || index < 0 || index >= m_combo.ItemCount())
        return;
    const CAdvComboBox::Item& item = m_combo.items[static_cast<size_t>(index)];
    const CAdvComboBox::Colors& c = m_combo.colors;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    CRect row(dis->rcItem);
    if (!(selected && item.disabled))
        dc->FillSolidRect(&row, selected ? c.listSelected : c.listNormal);
    const COLORREF text = item.disabled ? c.listTextDisabled : selected ? c.listTextHilight : c.listTextEnabled;
    row.left += 2;
    ZyControl::DrawText(*dc, item.text, row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, text, m_combo.font.get());
}

BOOL CDropListBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The brush is made once and stays owned here; the list only borrows it through result.
    if (msg == WM_CTLCOLORLISTBOX) {
        // Below the last row.
        if (!m_background)
            m_background.reset(::CreateSolidBrush(m_combo.colors.listBackground));
        if (result)
            *result = reinterpret_cast<LRESULT>(m_background.get());
        return TRUE;
    }
    return CListBox::OnChildNotify(msg, wParam, lParam, result);
}
