#pragma once
// Tab control: a strip of tabs above a page area, one tab per page child;
// selecting a tab shows its page and hides the others.
//
// The page area shows the control's background: the window behind it when
// "transparent", else "background-color". That background is kept as the
// control's back buffer in its own coordinates, so a transparent page copies
// from it at its own place and shows what lies under it.

#include <vector>

#include "controls/CSkinTabCtrl.h"
#include "controls/CZyControl.h"
#include "platform/gfx/CBackBuffer.h"
#include "window/CxImage.h"

class CZyTabItem;

class CZyTabCtrl : public CZyControl<CSkinTabCtrl> {
public:
    CZyTabCtrl();
    ~CZyTabCtrl() override;

    int preCreateControl() override;
    int CreateControl() override;
    int CreateChildControl() override;
    int DoLayout() override;
    int CalculateLayout() override;
    using CZyWidget::LoadSkin;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;
    void* getBackDC() override;

    // The pages in tab order.
    std::vector<CZyTabItem*> Pages() const;
    // How far the pages sit below the control's top: the first tab's top +
    // bottom, 0 without tabs.
    int PageOffset() const;
    // The native control's scroll-arrow child, null while the tabs fit.
    HWND Arrows() const;

    COLORREF backgroundColor = 0;
    bool transparent = false;
    bool skinned = false;
    CxImage tabImage;
    int tabImageWidth = 0;
    int tabImageHeight = 0;
    RECT lastRect{};

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;

private:
    // Shows the selected page, hides the others, keeps the arrows in step.
    void OnSelectionChanged();
    // Places every page offset below the control's top and lays it out.
    void LayOutPages(int offset);
    // The page area's background over the whole control, in dc.
    void PaintBackground(CDC& dc, const RECT& client);
    void PaintSkinnedTabs(CDC& dc);

    CBackBuffer m_back;
    CxImage m_unselectedStrip, m_selectedStrip;
};
