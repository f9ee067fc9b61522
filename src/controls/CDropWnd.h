#pragma once
// The combo box's drop-down: a top-most tool window owned by the desktop that
// never takes the focus, holding the owner-drawn list of the combo's items and
// the scroll bar beside it. It holds the mouse capture while open, so a press
// anywhere else closes it; the scroll bar takes the capture while its thumb is
// dragged (WM_USER + 3) and hands it back (WM_USER + 4).

#include "controls/CDropListBox.h"
#include "controls/CDropScrollBar.h"
#include "platform/core/CWnd.h"

class CAdvComboBox;

class CDropWnd : public CWnd {
public:
    static constexpr UINT kTakeCapture = WM_USER + 3;     // wParam: the part that takes it
    static constexpr UINT kReleaseCapture = WM_USER + 4;  // back to the drop-down
    static constexpr int kListId = 1;
    static constexpr int kScrollId = 2;

    explicit CDropWnd(CAdvComboBox& combo);
    ~CDropWnd() override;

    // Makes and shows the window at rect (screen) with the combo's items.
    bool Open(const CRect& rect, bool scrollBar);
    CDropListBox& List() { return m_list; }
    CDropScrollBar& ScrollBar() { return m_scroll; }
    bool HasScrollBar() const { return m_hasScrollBar; }
    // Scrolls the list by rows, within its rows.
    void ScrollRows(int rows);
    void SetTop(int top);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    void OnActivateApp(BOOL active, DWORD threadId) override;

private:
    // The list row under a point of this window, or -1.
    int RowAt(CPoint point);

    CAdvComboBox& m_combo;
    CDropListBox m_list;
    CDropScrollBar m_scroll;
    bool m_hasScrollBar = false;
    bool m_pressInList = false;
    int m_wheel = 0;
};
