#pragma once
// A bar of drop-down menus inside a window: one flat button per menu child.

#include "controls/CMenuBarXP.h"
#include "controls/CZyControl.h"
#include "window/CxImage.h"

class CZyMenuBar : public CZyControl<CMenuBarXP> {
public:
    static constexpr int kDefaultHeight = 20;

    CZyMenuBar();
    ~CZyMenuBar() override;

    int preCreateControl() override;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    CxImage backgroundImage;
    // The buttons' text colour ("font-color"); the system's while unset.
    COLORREF textColor = 0;
    bool hasTextColor = false;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The ground under the buttons: the parent's back buffer there (black
    // without one), the background picture stretched over it.
    void PaintGround(CDC& dc, const RECT& client);
};
