#pragma once
// Two-state box with a caption, drawn from a skin image (left half unchecked,
// right half checked) or as a drawn box. Inside a group, radio children are in
// group mode: a click goes to the group instead of toggling the box.

#include "controls/CColorCheck.h"
#include "controls/CZyControl.h"

class CZyCheckBox : public CZyControl<CColorCheck> {
public:
    static constexpr int kDefaultWidth = 16;
    static constexpr int kDefaultHeight = 16;
    // Sent by a box in group mode to its parent window, the box's id as wParam.
    static constexpr UINT kGroupNotify = WM_USER + 102;

    CZyCheckBox();
    ~CZyCheckBox() override;

    int preCreateControl() override;
    using CZyWidget::LoadSkin;
    // skinnedDraw draws the box itself (image halves or the drawn box),
    // otherwise the system's check box or radio button; with
    // reloadSkinImages "image" is read again from the current skin.
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // The state a script sets: repaints, calls nothing.
    void SetChecked(bool checked) { SetCheckState(checked ? 1 : 0); }

    bool initialCheck = false;  // "checked" from the document
    // Set by the group builder for radio children: clicks go to the group.
    bool groupMode = false;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    void OnLayoutMoved() override;
    CDC* BackgroundSource(POINT& origin) override;
    void OnPressed() override;

private:
    // Calls "onclick" with the new state; this box may be gone afterwards.
    void FireClick();
};
