/*
 * Builds a report list from the column children of its element, skins its header and forwards list
 * events to script functions. CreateNative collects the columns into a vector of plain pointers,
 * and a column's place in it serves as its index in the native header for pictures, labels and
 * check boxes. The colours read in preCreateControl must be there before CreateNative applies
 * them. The event methods at the end look up their function name at each event, so a changed
 * property takes effect at the next one.
 */
#include "controls/CZyListCtrl.h"

#include "controls/CZyListCol.h"
#include "platform/gfx/CRgn.h"
#include "platform/sys/SystemMetrics.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

namespace {
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP |
                             CXListCtrl::kShowSelectionAlways | CXListCtrl::kReport;  // 0x52030009
}  // namespace

CZyListCtrl::CZyListCtrl()
{
    styleSelector = "listctrl";
}

CZyListCtrl::~CZyListCtrl() = default;

int CZyListCtrl::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::NumberIfNotEmpty(*this, "itemHeight", itemHeight);
    ZyProps::NumberIfNotEmpty(*this, "itemWidth", itemWidth);
    ZyProps::NumberIfNotEmpty(*this, "headHeight", headerFontSize);
    ZyProps::ColorIfNotEmpty(*this, "highlight", highlightColor);
    ZyProps::ColorIfNotEmpty(*this, "highlight-text", highlightTextColor);
    ZyProps::ColorIfNotEmpty(*this, "background-color", backgroundColor);
    ZyProps::ColorIfNotEmpty(*this, "listctrl-font-color", textColor);
    return 0;
}

bool CZyListCtrl::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    // No border unless the document asks for one.
    const DWORD exStyle = ZyProps::IsTrue(*this, "border") ? WS_EX_CLIENTEDGE : 0;
    if (!CreateEx(exStyle, kListStyle, rect, parentWindow, id))
        return false;
    DragAcceptFiles(TRUE);
    SetBkColor(backgroundColor);
    SetTextColor(textColor);
    // Emptied first so that making the window again does not list a column twice.
    columns.clear();
    for (CZyWidget* child : children)
        if (auto* column = dynamic_cast<CZyListCol*>(child))
            columns.push_back(column);
    for (size_t i = 0; i < columns.size(); ++i) {
        // Not const, because the native structure takes a writable pointer to the text.
        CZyListCol::ColumnRecord& record = columns[i]->columnRecord;
        LVCOLUMN info;
        info.mask = record.mask;
        info.fmt = record.format;
        info.cx = record.width;
        info.pszText = record.text.data();
        info.iSubItem = record.subItem;
        info.iImage = record.image;
        info.iOrder = record.order;
        InsertColumn(static_cast<int>(i), &info);
    }
    SetUpList();
    // A header check box shows the column's "check" state from the start.
    for (size_t i = 0; i < columns.size(); ++i)
        if (const auto* data = std::get_if<CZyListCol::CheckBoxData>(&columns[i]->typeData))
            header.SetItemImage(static_cast<int>(i), data->headerChecked ? ZyHeaderCtrl::kChecked
                                                                        : ZyHeaderCtrl::kUnchecked);
    ReadHeaderLooks();
    return true;
}

void CZyListCtrl::ReadHeaderLooks()
{
    ZyHeaderCtrl::Fill& fill = header.fill;
    ZyProps::NumberIfNotEmpty(*this, "drawmethod", fill.method);
    ZyProps::ColorIfNotEmpty(*this, "color1", fill.color1);
    ZyProps::ColorIfNotEmpty(*this, "color2", fill.color2);
    ZyProps::ColorIfNotEmpty(*this, "color3", fill.color3);
    // The byte fields go through an int because the reader writes an int; only the low byte is
    // kept, so 256 becomes 0.
    int value = fill.granularity;
    ZyProps::NumberIfNotEmpty(*this, "granularity", value);
    fill.granularity = static_cast<BYTE>(value);
    value = fill.coloring;
    ZyProps::NumberIfNotEmpty(*this, "coloring", value);
    fill.coloring = static_cast<BYTE>(value);

    // The face and font properties of the element, the size from "headHeight".
    ZyFontDescription description = ZyProps::FontDescription(*this);
    // The size is scaled by 96/720, and adding 360 rounds it to the nearest whole: 100 gives 9960
    // / 720 = 13. The minus sign asks for character height, not cell height.
    description.SetHeight(-((headerFontSize * 96 + 360) / 720));
    header.font = std::make_unique<CAutoFont>(description);
    if (header.m_hWnd) {
        header.SetFont(header.font.get(), FALSE);
        header.Invalidate(FALSE);
    }
}

int CZyListCtrl::DoLayout()
{
    // Runs first, so the rectangle cut out below is the new one.
    const int result = CZyControl<CXListCtrl>::DoLayout();
    // The list paints its whole rectangle: the parent's relayout need not.
    if (auto* region = HasWindow() && parent ? static_cast<CRgn*>(parent->getInvalidateRgn()) : nullptr) {
        CRgn own;
        // Left 10, top 20, width 100 and height 50 give the rectangle 10, 20, 110, 70.
        own.CreateRectRgn(left, top, left + width, top + height);
        region->CombineRgn(region, &own, RGN_DIFF);
    }
    return result;
}

int CZyListCtrl::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    if (!HasWindow())
        return 0;
    if (find_Properties("image"))
        ZyControl::LoadSkinImage(*this, "image", header.picture);
    if (find_Properties("emptyimage"))
        ZyControl::LoadSkinImage(*this, "emptyimage", emptyImage);
    for (size_t i = 0; i < columns.size(); ++i) {
        CZyListCol* column = columns[i];
        CxImage picture;
        // A column whose picture is missing or does not load keeps its present header.
        if (column->headImage.empty() || !picture.Load(ZyProps::SkinFile(column->headImage).c_str()))
            continue;
        HBITMAP bitmap = picture.MakeBitmap();
        HDITEM item;
        item.mask = HDI_FORMAT;
        // Reads the current format first, so that adding HDF_BITMAP keeps the alignment and text
        // bits.
        header.GetItem(static_cast<int>(i), &item);
        item.mask = HDI_BITMAP | HDI_FORMAT;
        item.fmt |= HDF_BITMAP;
        item.hbm = bitmap;
        header.SetItem(static_cast<int>(i), &item);  // the header keeps a copy
        ::DeleteObject(bitmap);
    }
    // Drops the columns' decoded cell pictures before the repaint asked for below.
    for (CZyListCol* column : columns)
        column->LoadSkin(reloadSkinImages, skinnedDraw);
    SetBkColor(backgroundColor);
    Invalidate(TRUE);
    header.Invalidate(FALSE);
    return 0;
}

int CZyListCtrl::RefreshLanguage()
{
    for (size_t i = 0; i < columns.size(); ++i) {
        // Done even without a window, so that CreateNative later inserts the new label.
        columns[i]->RefreshLanguage();
        if (!HasWindow())
            continue;
        LVCOLUMN info;
        // Just the text is sent, so a column's width and format stay as they are.
        info.mask = LVCF_TEXT;
        info.pszText = columns[i]->columnRecord.text.data();
        SetColumn(static_cast<int>(i), &info);
    }
    Repaint();
    return 0;
}

int CZyListCtrl::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::ListCtrl, {.unnamed = true, .children = true});
}

namespace {
// A copy: the handler may delete the list and its property bag.
std::string HandlerOf(CZyWidget& widget, const char* event) { return widget.Get(std::string_view(event), true); }
}  // namespace

// Each handler may delete the list: nothing of it is touched after the call.
void CZyListCtrl::OnItemClick(int row)
{
    // The name is a temporary that lives until the call ends, so it outlasts the list if the
    // handler deletes it.
    ZyScriptEvent::ListItemClick.Fire(HandlerOf(*this, "onitemclick"), row);
}

void CZyListCtrl::OnColumnClick(int column)
{
    ZyScriptEvent::ListColumnClick.Fire(HandlerOf(*this, "oncolumnclick"), column);
}

void CZyListCtrl::OnRightClick(int x, int y, UINT flags)
{
    ZyScriptEvent::ListRightClick.Fire(HandlerOf(*this, "onrightclick"), x, y, static_cast<int>(flags));
}

void CZyListCtrl::OnDropFile(const std::string& path)
{
    ZyScriptEvent::ListDropFile.Fire(HandlerOf(*this, "ondropfile"), path);
}
