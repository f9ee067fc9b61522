#pragma once
// The framework's button: a CWnd over the "Button" class. An owner-drawn
// button (BS_OWNERDRAW) is painted by DrawItem, which the parent's
// WM_DRAWITEM reaches by reflection.

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CButton : public CWnd {
public:
    CButton() = default;

    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_PUSHED while held down, BST_FOCUS, and the check state.
    UINT GetState() const;
    void SetState(BOOL highlight);
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);

    // Paints an owner-drawn button; the default draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT dis);

    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
