/*
 * Shows a popup list of choices and reports what the user does to the list window that opened it.
 * Open stores the choices and creates the window; keys and mouse then move the selection through
 * Select, which scrolls just enough to keep it in sight. Accepting, cancelling and other keys are
 * sent to the list as registered messages, and SelectedText gives it the choice. The popup never
 * closes itself on these events; that is left to the receiver.
 */
#include "controls/CXComboList.h"

#include <algorithm>

#include "controls/ZyControl.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

UINT CXComboList::VkReturnMessage()
{
    // Registering the same name gives the same number in every window of the session, so one call
    // is enough and the result is kept.
    static const UINT message = ::RegisterWindowMessage("WM_XCOMBOLIST_VK_RETURN");
    return message;
}

UINT CXComboList::VkEscapeMessage()
{
    static const UINT message = ::RegisterWindowMessage("WM_XCOMBOLIST_VK_ESCAPE");
    return message;
}

UINT CXComboList::KeyDownMessage()
{
    static const UINT message = ::RegisterWindowMessage("WM_XCOMBOLIST_KEYDOWN");
    return message;
}

UINT CXComboList::LButtonUpMessage()
{
    static const UINT message = ::RegisterWindowMessage("WM_XCOMBOLIST_LBUTTONUP");
    return message;
}

// The list is held by reference and must outlive the popup, which sends to it even when losing the
// focus.
CXComboList::CXComboList(CWnd& list) : m_list(list) {}

CXComboList::~CXComboList()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

int CXComboList::RowHeightFor(CFont* font) { return ZyControl::TextExtent("Ag", font).cy + 2; }

bool CXComboList::Open(const RECT& rect, std::vector<std::string> choices, int selection, CFont* font)
{
    static LPCTSTR className = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC, ::LoadCursor(nullptr, IDC_ARROW));
    m_choices = std::move(choices);
    m_font = font;
    m_rowHeight = RowHeightFor(font);
    // An index outside the choices falls back to the first one.
    m_selection = selection >= 0 && selection < static_cast<int>(m_choices.size()) ? selection : 0;
    m_top = 0;
    CWnd* owner = m_list.GetParent();
    if (!CWnd::CreateEx(0, className, "", WS_POPUP | WS_VISIBLE | WS_BORDER, rect, owner ? owner : &m_list, 0))
        return false;
    // This needs the window, since RowsShown measures its client area. With 5 rows shown,
    // selection 7 gives top 3 and sits on the last row; selection 2 gives -2, which Scroll clamps
    // to 0.
    Scroll(m_selection - RowsShown() + 1);
    SetFocus();
    return true;
}

std::string CXComboList::SelectedText() const
{
    return m_selection >= 0 && m_selection < static_cast<int>(m_choices.size())
               ? m_choices[static_cast<size_t>(m_selection)]
               : std::string();
}

int CXComboList::RowsShown() const
{
    CRect client;
    GetClientRect(&client);
    // Only whole rows count: a client 100 high with rows of 15 shows 6. The result is at least 1,
    // so paging always moves.
    return std::max(1, client.Height() / std::max(1, m_rowHeight));
}

RECT CXComboList::RowRect(int index) const
{
    CRect client;
    GetClientRect(&client);
    const int top = (index - m_top) * m_rowHeight;
    return RECT{0, top, client.right, top + m_rowHeight};
}

int CXComboList::RowAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return -1;
    // With top row 3 and rows of 15, a point at y 32 lies on row 3 + 2 = 5. The space below the
    // last choice gives -1.
    const int row = m_top + point.y / std::max(1, m_rowHeight);
    return row < static_cast<int>(m_choices.size()) ? row : -1;
}

void CXComboList::Scroll(int top)
{
    // The last page stays full: 20 choices with 6 shown allow a top of at most 14, and a list that
    // fits stays at 0.
    top = std::clamp(top, 0, std::max(0, static_cast<int>(m_choices.size()) - RowsShown()));
    if (top != m_top) {
        m_top = top;
        Invalidate(FALSE);
    }
}

void CXComboList::Select(int index)
{
    if (m_choices.empty())
        return;
    // Clamping lets the key handler pass any target, such as -1 for up on the first row, without
    // checking it.
    index = std::clamp(index, 0, static_cast<int>(m_choices.size()) - 1);
    if (index < m_top)
        Scroll(index);
    else if (index >= m_top + RowsShown())
        Scroll(index - RowsShown() + 1);
    if (index != m_selection) {
        m_selection = index;
        Invalidate(FALSE);
    }
}

BOOL CXComboList::OnEraseBkgnd(CDC*) { return TRUE; }

void CXComboList::OnPaint()
{
    ZyControl::PaintOffScreen(*this, [this](CDC& dc, int w, int h) {
        dc.FillSolidRect(0, 0, w, h, GetSysColor(COLOR_WINDOW));
        // One more than the whole rows, so that a row cut off by the bottom edge is painted too.
        const int shown = RowsShown() + 1;
        for (int i = m_top; i < static_cast<int>(m_choices.size()) && i < m_top + shown; ++i) {
            CRect row(RowRect(i));
            const bool selected = i == m_selection;
            if (selected)
                dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
            row.left += 2;
            ZyControl::DrawText(dc, m_choices[static_cast<size_t>(i)], row,
                                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                                GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT), m_font);
        }
    });
}

// Inside a dialog, Return, Escape and the arrows would otherwise go to dialog navigation and not
// reach OnKeyDown.
UINT CXComboList::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS; }

void CXComboList::OnKeyDown(UINT ch, UINT, UINT)
{
    if (ch == VK_RETURN) {
        m_list.SendMessage(VkReturnMessage());
        return;
    }
    if (ch == VK_ESCAPE) {
        m_list.SendMessage(VkEscapeMessage());
        return;
    }
    const int last = static_cast<int>(m_choices.size()) - 1;
    switch (ch) {
    case VK_UP: Select(m_selection - 1); break;
    case VK_DOWN: Select(m_selection + 1); break;
    case VK_PRIOR: Select(m_selection - RowsShown()); break;
    case VK_NEXT: Select(m_selection + RowsShown()); break;
    case VK_HOME: Select(0); break;
    case VK_END: Select(last); break;
    default: break;
    }
    // Sent after the selection has moved, so the receiver reads the new choice; keys that move
    // nothing are reported too.
    m_list.SendMessage(KeyDownMessage(), ch);
}

void CXComboList::OnKillFocus(CWnd*)
{
    // Leaving is cancelling, wherever the focus went.
    m_list.SendMessage(VkEscapeMessage());
}

void CXComboList::OnLButtonDown(UINT, CPoint point)
{
    const int row = RowAt(point);
    m_pressed = row >= 0;
    if (row >= 0)
        Select(row);
}

void CXComboList::OnMouseMove(UINT flags, CPoint point)
{
    const int row = RowAt(point);
    if ((flags & MK_LBUTTON) && row >= 0)
        Select(row);
}

void CXComboList::OnLButtonUp(UINT, CPoint point)
{
    // A release counts only if the press began on a row here, so letting go of a button pressed
    // elsewhere chooses nothing.
    if (!m_pressed)
        return;
    m_pressed = false;
    const int row = RowAt(point);
    if (row < 0)
        return;
    Select(row);
    m_list.SendMessage(LButtonUpMessage());
}

BOOL CXComboList::OnMouseWheel(UINT, short delta, CPoint)
{
    // Small deltas add up until they make a notch of 120: three of 50 give one step and leave 30.
    // A step scrolls three rows and leaves the selection alone.
    m_wheel += delta;
    const int steps = m_wheel / WHEEL_DELTA;
    m_wheel -= steps * WHEEL_DELTA;
    if (steps)
        Scroll(m_top - 3 * steps);
    return TRUE;
}
