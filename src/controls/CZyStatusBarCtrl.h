#pragma once
// The status bar of a document ("status"): each child widget makes its own
// window and is parked in a pane of the bar, which sizes and places it. The
// bar paints its background (the window behind it, a picture or white) and
// keeps it, so that transparent children copy theirs from it.

#include <vector>

#include "controls/CExtStatusControlBar.h"
#include "controls/CZyControl.h"
#include "platform/gfx/CBackBuffer.h"
#include "window/CxImage.h"

class CZyStatusBarCtrl : public CZyControl<CExtStatusControlBar> {
public:
    CZyStatusBarCtrl();
    ~CZyStatusBarCtrl() override;

    int preCreateControl() override;
    int CreateControl() override;
    int CreateChildControl() override;
    int DoLayout() override;
    // Places each hosted child in its pane.
    int CalculateLayout() override;
    using CZyWidget::LoadSkin;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int CreateScriptObject() override;
    void* getBackDC() override;

    // Copy the containing window's back buffer under the bar.
    bool transparent = true;
    CxImage backgroundImage;

    // The child each hosted pane holds (a windowless child holds none).
    struct HostedChild {
        UINT paneId = 0;
        CZyWidget* child = nullptr;
    };
    std::vector<HostedChild> hosted;

protected:
    // The bar takes the platform's status bar id, not the widget's.
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnDestroy() override;

private:
    CBackBuffer backBuffer;
};
