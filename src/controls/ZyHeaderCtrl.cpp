/*
 * Takes over the header's custom draw and paints the whole control in one pass. OnChildNotify
 * catches the pre-paint notification, calls Paint and tells the header to skip its own drawing.
 * Paint lays down the background, then walks the items and places bitmap, check box and text from
 * left to right. The check box state is kept in the item's image number, which the owner reads and
 * sets through ItemImage and SetItemImage.
 */
#include "controls/ZyHeaderCtrl.h"

#include <string>

#include "controls/ZyControl.h"
#include "platform/gfx/CDC.h"

namespace {
constexpr int kCheckSize = 16;
constexpr int kTextInset = 6;
}  // namespace

int ZyHeaderCtrl::ItemImage(int item) const
{
    HDITEM info;
    info.mask = HDI_IMAGE;
    return GetItem(item, &info) ? info.iImage : 0;
}

// The mask names only the image, so the item's text, width and format stay as they are.
void ZyHeaderCtrl::SetItemImage(int item, int image)
{
    HDITEM info;
    info.mask = HDI_IMAGE;
    info.iImage = image;
    SetItem(item, &info);
}

void ZyHeaderCtrl::Paint(CDC& dc, const RECT& client)
{
    // A loaded picture wins over the fill effect, and the system face colour is used when neither
    // is set.
    if (picture.IsValid())
        picture.Draw(dc.GetSafeHdc(), client);
    else if (fill.method)
        m_tools.FillEffect(dc.GetSafeHdc(), static_cast<unsigned>(fill.method), client, fill.color1, fill.color2,
                           fill.color3, fill.granularity, fill.coloring);
    else
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));

    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        // Items without a rectangle or with no width, such as a column dragged shut, are skipped.
        CRect item;
        if (!GetItemRect(i, &item) || item.Width() <= 0)
            continue;
        // Holds 259 characters and the terminator, so longer item text is cut.
        char text[260] = {};
        HDITEM info;
        info.mask = HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
        info.pszText = text;
        info.cchTextMax = sizeof text;
        if (!GetItem(i, &info))
            continue;
        dc.Draw3dRect(&item, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        CRect inner(item.left + kTextInset, item.top, item.right - kTextInset, item.bottom);
        // IntersectClipRect can only narrow the clip region. Without the restore at the end of the
        // loop, the next item would be clipped to this one and vanish.
        const int save = dc.SaveDC();
        dc.IntersectClipRect(item.left + 1, item.top + 1, item.right - 1, item.bottom - 1);
        if ((info.fmt & HDF_BITMAP) && info.hbm) {
            const CSize size = CZyTools::GetBitmapSize(info.hbm);
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            // The bitmap is selected only for the copy. The old one goes back before the memory
            // context is destroyed, which leaves the item's bitmap free for its owner.
            HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), info.hbm);
            dc.BitBlt(inner.left, item.top + (item.Height() - size.cy) / 2, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
            ::SelectObject(memory.GetSafeHdc(), old);
            inner.left += size.cx + 4;
        }
        // Other image numbers draw no box, and neither does a header whose owner set no drawCheck.
        if ((info.iImage == kUnchecked || info.iImage == kChecked) && drawCheck) {
            const int top = item.top + (item.Height() - kCheckSize) / 2;
            const RECT box{inner.left, top, inner.left + kCheckSize, top + kCheckSize};
            drawCheck(dc, i, info.iImage == kChecked, box);
            // Each part pushes the next one right. For an item at left 100 with a box and no
            // bitmap, inner starts at 106, the box covers 106 to 122 and the text begins at 126.
            inner.left += kCheckSize + 4;
        }
        UINT align = DT_LEFT;
        if ((info.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            align = DT_RIGHT;
        else if ((info.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            align = DT_CENTER;
        // Alignment works within what is left of inner, so centred text is centred beside the
        // bitmap and box, not across the whole item.
        ZyControl::DrawText(dc, text, inner, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS,
                            font ? font->GetFontColor() : GetSysColor(COLOR_BTNTEXT), font.get());
        dc.RestoreDC(save);
    }
}

BOOL ZyHeaderCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // The message is tested first because lParam points to an NMHDR only for WM_NOTIFY.
    if (msg == WM_NOTIFY && hdr && hdr->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        if (draw->dwDrawStage == CDDS_PREPAINT) {
            if (CDC* dc = CDC::FromHandle(draw->hdc)) {
                CRect client;
                GetClientRect(&client);
                Paint(*dc, client);
            }
            // CDRF_SKIPDEFAULT keeps the header from drawing its own items over the finished
            // picture.
            if (result)
                *result = CDRF_SKIPDEFAULT;
            return TRUE;
        }
    }
    return CHeaderCtrl::OnChildNotify(msg, wParam, lParam, result);
}
