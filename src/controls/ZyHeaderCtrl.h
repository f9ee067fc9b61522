#pragma once
// The list control's header: the list view's own header window, subclassed
// so that it paints itself (custom draw) with a fill effect or a picture as
// its background, each item's bitmap, check box and text in its font.

#include <functional>
#include <memory>

#include "platform/controls/CHeaderCtrl.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"
#include "window/CZyTools.h"
#include "window/CxImage.h"

class ZyHeaderCtrl : public CHeaderCtrl {
public:
    // Arguments of the background fill effect; method 0 is the system face.
    struct Fill {
        int method = 0;
        COLORREF color1 = GetSysColor(COLOR_BTNFACE);
        COLORREF color2 = GetSysColor(COLOR_BTNHIGHLIGHT);
        COLORREF color3 = GetSysColor(COLOR_BTNSHADOW);
        BYTE granularity = 10;
        BYTE coloring = 10;
    };
    // Header image of items showing a check box.
    static constexpr int kUnchecked = 1;
    static constexpr int kChecked = 2;

    Fill fill;
    CxImage picture;  // stretched over the background when loaded
    std::unique_ptr<CAutoFont> font;
    // Draws item's check box (checked or not) in box; set by the list.
    std::function<void(CDC& dc, int item, bool checked, const RECT& box)> drawCheck;

    // The header image of an item (0 when it shows none).
    int ItemImage(int item) const;
    void SetItemImage(int item, int image);

    // Paints the whole header into dc.
    void Paint(CDC& dc, const RECT& client);

protected:
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CZyTools m_tools;
};
