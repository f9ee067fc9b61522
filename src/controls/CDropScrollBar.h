#pragma once
// The scroll bar beside the combo box's drop-down list: arrows one row, the
// track one page, the thumb dragged; drawn from the combo's scroll pictures
// (system arrows, a raised thumb and white without them).

#include "platform/core/CWnd.h"

class CAdvComboBox;
class CDropListBox;

class CDropScrollBar : public CWnd {
public:
    enum ArrowState { Normal = 1, Pressed = 4, Disabled = 8 };

    CDropScrollBar(CAdvComboBox& combo, CDropListBox& list) : m_combo(combo), m_list(list) {}
    BOOL Create(const RECT& rect, CWnd* parent);
    // Arrow zones, track and thumb in client coordinates.
    CRect UpArrow() const;
    CRect DownArrow() const;
    CRect Thumb() const;
    // A press at a client point: one row, one page, or the thumb taken.
    void Press(CPoint point);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    int ArrowHeight() const;
    CRect Track() const;
    void ScrollTo(int top);

    CAdvComboBox& m_combo;
    CDropListBox& m_list;
    int m_pressed = 0;  // 1 up, 2 down
    bool m_dragging = false;
    int m_dragOffset = 0;
};
