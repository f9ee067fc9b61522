#pragma once
// How a control is built.
//
// A control is one object: its native class first (a CWnd: the window the
// user sees, with the drawing state of its own), CZyWidget second (the
// property bag, laid-out geometry, flags and tree links). The native class is
// a platform control (CButton, CStatic, CEdit) or one of this folder's own
// classes derived from it, e.g. CHoverButtonEx or CColorCheck; where the
// platform has no class for the control yet, that own class derives from
// CChildWnd. The control derives from CZyControl<Native>:
//
//   class CZyCheckBox : public CZyControl<CColorCheck> { ... };
//
// Its constructor sets styleSelector; the rest happens in the widget's
// operations, in the order the document calls them:
//
//   preCreateControl  the CZyWidget form first, then the control's own
//                     properties into its members (ZyProps), its defaults and
//                     its font. No window exists yet.
//   CreateControl     done here: the widget's id, then CreateNative (the
//                     control's window class, styles and text) as a child of
//                     the parent's getwindow() at the laid-out rectangle, then
//                     OnLayoutMoved (the layout may have sized the widget
//                     after it was prepared), then shown or hidden and
//                     enabled or disabled from the widget.
//                     A control with child widgets creates them after its
//                     window, as its own CreateControl says.
//   DoLayout          done here: moves the window (repainting) only when the
//                     laid-out rectangle changed, then OnLayoutMoved, then the
//                     children lay out.
//   LoadSkin          the control's own: with reloadSkinImages its pictures
//                     come again from the current skin (ZyControl::
//                     LoadSkinImage), with skinnedDraw it draws itself from
//                     them; it ends by repainting (Repaint).
//   RefreshLanguage   done here: the children, then a repaint; a control with
//                     texts re-reads them (Get resolves the language keys).
//   CreateScriptObject  binds an object of the control's script class
//                     (JSButton for the button) under the widget's name,
//                     through ZyScriptBinding.
//
// Events: the native window's messages come to the control's overrides of
// its native class (OnChildNotify for reflected notifications); a handler
// calls the script function named by the control's event property through
// its ZyScriptEvent. The handler may destroy the control: nothing of it is
// touched after the call. The window is destroyed with the control.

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
        return CZyWidget::DoLayout();
    }

    int RefreshLanguage() override
    {
        CZyWidget::RefreshLanguage();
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
