#pragma once
// The combo box's drop-down list: the platform's list box with owner-drawn
// rows in the combo's font and list colours.

#include "platform/controls/CListBox.h"
#include "platform/gfx/ScopedGdiObject.h"

class CAdvComboBox;

class CDropListBox : public CListBox {
public:
    explicit CDropListBox(CAdvComboBox& combo) : m_combo(combo) {}
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Rows the list shows whole.
    int RowsShown() const;

private:
    CAdvComboBox& m_combo;
    ScopedGdiObject<HBRUSH> m_background;  // below the last row
};
