#pragma once
// The header class: one row of items from x = 0 in display order, each as
// wide as its width, as high as the font's line height + 8 (HDM_LAYOUT).
// An item shows its image (HDF_IMAGE, from the header's image list), its
// bitmap (HDF_BITMAP, a copy drawn at its own size) and its text, the
// pictures right of the text with HDF_BITMAP_ON_RIGHT. Painting asks the
// parent first (NM_CUSTOMDRAW): it may paint the background and items itself.
//
// Mouse: a press and release on the same item sends HDN_ITEMCLICK (never for
// empty space); a press within kDivider pixels of an item's right edge drags
// that divider (HDN_BEGINTRACK, refusable; HDN_TRACK and HDN_ITEMCHANGED per
// move; HDN_ENDTRACK). A zero-width item is never dragged: its divider is
// the one of the visible item before it, so a hidden item stays hidden.

#include <string>
#include <vector>

#include "platform/controls/NativeControl.h"
#include "platform/gfx/CSurface.h"

namespace sarvo::controls {

class NativeHeader : public NativeControl {
public:
    NativeHeader(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

    static constexpr int kDivider = 4;      // half the grip zone around a divider
    static constexpr int kTextPadding = 8;  // added to the font's line height
    static constexpr int kMargin = 6;       // default bitmap margin (3 x SM_CXEDGE)

    // The height HDM_LAYOUT gives, from the current font.
    int Height() const { return m_lineHeight + kTextPadding; }
    // Item i's rectangle in client coordinates (display order respected).
    RECT ItemRect(int i) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    int ItemWidth(int i) const { return i >= 0 && i < Count() ? m_items[static_cast<size_t>(i)].width : 0; }
    // Item indexes from left to right.
    const std::vector<int>& Order() const { return m_order; }

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        std::string text;
        int width = 0;
        int fmt = HDF_LEFT | HDF_STRING;
        CSurface bitmap;
        HBITMAP hbm = nullptr;  // what the caller gave, for HDM_GETITEM
        LPARAM param = 0;
        int image = -1;
    };

    void Measure();
    // The item whose divider is at p (zero-width items skipped), -1 for none.
    int DividerAt(POINT p) const;
    int ItemAt(POINT p) const;
    void Apply(Item& item, const HDITEM& from);
    void Paint();
    void PaintItem(CDC& dc, int i, const RECT& rect);
    // Sends HDN_* for item with its width; the parent's answer.
    LRESULT NotifyItem(UINT code, int item, int button);
    void EndTrack(bool notify);

    std::vector<Item> m_items;
    std::vector<int> m_order;
    HIMAGELIST m_images = nullptr;
    int m_lineHeight = 13;
    int m_bitmapMargin = kMargin;
    int m_pressed = -1;   // item held down for a click
    bool m_pressedIn = false;
    int m_tracking = -1;  // item whose divider is dragged
    int m_trackOffset = 0;
};

}  // namespace sarvo::controls
