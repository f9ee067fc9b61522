#pragma once
// The pattern every control follows: one object whose first base is its
// native control class (a CWnd) and whose second is CZyWidget. The widget
// part holds properties, geometry and tree links; the native part is the
// window the user sees. This base does the widget operations that are the
// same for every control:
//
//   CreateControl   the widget's id, then the native window as a child of
//                   the parent's window at the laid-out rectangle, then
//                   shown or hidden and enabled or disabled from the widget;
//   getwindow       the native window object;
//   DoLayout        moves the window (repainting) only when the laid-out
//                   rectangle changed since it was last applied;
//   RefreshLanguage repaints (a control re-reads its texts first).
//
// A control provides CreateNative (its class, styles and text) and reads its
// properties in preCreateControl; LoadSkin, CreateScriptObject and its
// messages are its own. ZyControl has the shared helpers for skin images.

#include "controls/ZyControl.h"
#include "platform/core/CWnd.h"
#include "xul/CZyWidget.h"

template <class Native>
class CZyControl : public Native, public CZyWidget {
public:
    CZyControl() = default;
    // The window goes while the widget part still exists, so that whatever
    // its last messages reach sees a whole control.
    ~CZyControl() override
    {
        if (HasWindow())
            this->DestroyWindow();
    }

    void* getwindow() override { return static_cast<CWnd*>(this); }

    int CreateControl() override
    {
        CZyWidget::CreateControl();
        RECT rect = ZyControl::LayoutRect(*this);
        if (!CreateNative(ZyControl::ParentWindow(*this), rect) || !HasWindow())
            return 0;
        m_applied = rect;
        // The layout may have sized the widget after it was prepared.
        OnLayoutMoved();
        this->ShowWindow(visible ? SW_SHOW : SW_HIDE);
        this->EnableWindow(enabled ? TRUE : FALSE);
        return 0;
    }

    int DoLayout() override
    {
        if (!HasWindow())
            return 0;
        RECT rect = ZyControl::LayoutRect(*this);
        if (rect.left != m_applied.left || rect.top != m_applied.top || rect.right != m_applied.right ||
            rect.bottom != m_applied.bottom) {
            this->MoveWindow(&rect, TRUE);
            m_applied = rect;
            OnLayoutMoved();
        }
        return 0;
    }

    int RefreshLanguage() override
    {
        Repaint();
        return 0;
    }

    // True while the native window exists.
    bool HasWindow() const { return this->m_hWnd && ::IsWindow(this->m_hWnd); }
    // The rectangle DoLayout last moved the window to.
    const RECT& AppliedRect() const { return m_applied; }

protected:
    // Makes the native window as a child of parent at rect with id as its
    // control identifier. False when it could not be made.
    virtual bool CreateNative(CWnd* parent, const RECT& rect) = 0;
    // After creation and after DoLayout moved the window: adjust what depends on the size.
    virtual void OnLayoutMoved() {}

    void Repaint(bool erase = true)
    {
        if (HasWindow())
            this->Invalidate(erase ? TRUE : FALSE);
    }

private:
    RECT m_applied{};
};
