#pragma once
// The drop-down of a list control's choice cell: an owned pop-up list that
// takes the keyboard focus. It tells the list what happens in it through the
// registered messages below (sent, so the list answers before the next key),
// and never destroys itself: the list does, after its own timers.

#include <string>
#include <vector>

#include "platform/core/CWnd.h"

class CFont;

class CXComboList : public CWnd {
public:
    // Registered message numbers ("WM_XCOMBOLIST_…").
    static UINT VkReturnMessage();
    static UINT VkEscapeMessage();
    static UINT KeyDownMessage();
    static UINT LButtonUpMessage();

    // list: where the messages go; it also owns the pop-up's place on screen.
    explicit CXComboList(CWnd& list);
    ~CXComboList() override;

    // Makes, shows and focuses the pop-up at rect (screen) holding choices,
    // rows rows high at most, selection selected (the first when outside).
    bool Open(const RECT& rect, std::vector<std::string> choices, int selection, CFont* font);

    // The height of one row in font (the default font when null).
    static int RowHeightFor(CFont* font);

    int GetCurSel() const { return m_selection; }
    std::string SelectedText() const;
    int TopIndex() const { return m_top; }
    int RowHeight() const { return m_rowHeight; }
    // The row rectangle of index (client coordinates).
    RECT RowRect(int index) const;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    UINT OnGetDlgCode() override;

private:
    int RowsShown() const;
    int RowAt(CPoint point) const;
    void Select(int index);
    void Scroll(int top);

    CWnd& m_list;
    std::vector<std::string> m_choices;
    CFont* m_font = nullptr;
    int m_selection = 0;
    int m_top = 0;
    int m_rowHeight = 16;
    int m_wheel = 0;
    bool m_pressed = false;
};
