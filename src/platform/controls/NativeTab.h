#pragma once
// The tab class: one row of tabs from (2, 2) of the client area above a page
// area. A left press on a tab selects it, asking the parent first
// (TCN_SELCHANGING, refused by a non-zero answer) and telling it afterwards
// (TCN_SELCHANGE); TCM_SETCURSEL notifies nothing. When the tabs do not fit,
// the strip scrolls by whole tabs and a horizontal up-down child (id 1) at
// its right end scrolls it; the strip keeps the selected tab in view.

#include <string>
#include <vector>

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeTab : public NativeControl {
public:
    NativeTab(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

    // Space around the strip and added to the widest label.
    static constexpr int kMargin = 2;
    static constexpr int kLabelPadding = 12;
    static constexpr int kMinTabWidth = 40;
    static constexpr int kArrowsId = 1;

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        std::string text;
        LPARAM param = 0;
        int image = -1;
        DWORD state = 0;
    };

    // Tab sizes from the labels and the font, unless TCM_SETITEMSIZE fixed them.
    void Measure();
    int TabWidth(size_t i) const;
    int TabHeight() const { return m_height; }
    RECT TabRect(size_t i) const;
    // Right end of the strip: the client width, or the arrows' left edge when they show.
    int StripRight() const;
    int HitTest(POINT p) const;
    // The first tab that may lead the strip with the last one still fully in view.
    int LastFirst() const;
    // Shows or hides the arrows and keeps their range and position in step with the strip.
    void UpdateArrows();
    void EnsureVisible(int index);
    // Selects index after asking the parent; false when refused or dead.
    bool SelectByUser(int index);
    void Paint();

    std::vector<Item> m_items;
    int m_cur = -1;
    int m_first = 0;  // the tab at the strip's left end
    int m_fixedWidth = 0, m_fixedHeight = 0;  // from TCM_SETITEMSIZE, 0 when unset
    int m_width = kMinTabWidth, m_height = 0;
    std::vector<int> m_widths;  // each tab's width without TCS_FIXEDWIDTH
    DWORD m_exStyle = 0;
    HWND m_arrows = nullptr;
};

}  // namespace sarvo::controls
