#pragma once
// A child window grouping other widgets: its own background (colour, the
// parent's background, or a skin image), border, rounded corners, a title area
// above the children and optionally the group-box decoration.
//
// As for the window, getwindow() is the panel's CWnd and getBackDC() its kept
// back buffer (CDC*); getInvalidateRgn() is the panel's region (CRgn*) while
// it lays out.

#include <memory>
#include <string>

#include "platform/core/WinTypes.h"
#include "platform/gfx/CBackBuffer.h"
#include "window/CXPGroupBox.h"
#include "window/CxImage.h"
#include "xul/CZyWidget.h"

class CAutoFont;
class CRgn;

class CZyPanel : public CXPGroupBox, public CZyWidget {
public:
    CZyPanel();
    ~CZyPanel() override;

    void* getwindow() override;
    int preCreateControl() override;
    int CreateControl() override;
    int DoLayout() override;
    int CalculateLayout() override;
    using CZyWidget::LoadSkin;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    BOOL PreTranslateMessage(MSG* msg) override;

    // The group-box title text lives in CXPGroupBox::titleText.
    std::unique_ptr<CAutoFont> font;

    COLORREF backgroundColor = 0x00FFFFFF;
    bool transparent = true;
    bool border = false;
    CxImage background;
    int fillMode = 0;  // 1: nine-part frame; anything else: stretch
    int splitX = 10;
    int splitY = 10;
    int roundX = 0;
    int roundY = 0;
    bool rounded = false;
    std::string groupStyle;  // "frame" or "window" draws the group-box decoration
    int titleHeight = 0;
    HBITMAP oldBitmap = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis) override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) override;
    void OnPaint() override;
    void OnNcDestroy() override;
    void OnEnable(BOOL enable) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;

    // True while this object still owns the live window hwnd.
    bool StillOwns(HWND hwnd) const;

private:
    void ReleaseBackBuffer();
    void ApplyRoundShape(BOOL redraw);

    CBackBuffer m_backBuffer;
    std::unique_ptr<CRgn> m_region;
    // Without a layout of its own nothing puts the children back between
    // layouts, so their shift below the title area is applied once.
    bool m_childrenShifted = false;
};
