/*
 * Builds an owner-drawn popup menu from child widgets, then measures, paints and edits it. The
 * item data of a native entry is the address of a CMenuXPItem: the side bar's and a submenu's
 * belong to the menu widgets, while an item's is a copy kept in held. The painter callbacks get
 * that address back and check kMagic before using the record; drawing also finds the CZyMenu
 * through the native menu's data, for its colours. A record must therefore stay at its address for
 * as long as its entry can be drawn. Items are told when a menu takes or releases them.
 */
#include "controls/CZyMenu.h"

#include <algorithm>
#include <cctype>

#include "controls/CZyMenuItem.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CPen.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/SystemMetrics.h"
#include "window/ZyMenuPainter.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

// One row per colour: the attribute and skin name, the field it fills and the system colour used
// until one of them sets it. The constructor, preCreateControl and LoadSkin all walk this table,
// so a new colour needs a row here and the array size raised.
const CZyMenu::ColorProperty CZyMenu::kColorProperties[5] = {
    {"background-color", &Colors::background, COLOR_MENU},
    {"selbar-color", &Colors::selectionBar, COLOR_HIGHLIGHT},
    {"text-color", &Colors::text, COLOR_MENUTEXT},
    {"seltext-color", &Colors::selectedText, COLOR_HIGHLIGHTTEXT},
    {"disabletext-color", &Colors::disabledText, COLOR_GRAYTEXT},
};

namespace {

bool MeasureEntry(LPMEASUREITEMSTRUCT mis) { return CZyMenu::Measure(mis->itemData, mis); }

bool DrawEntry(const DRAWITEMSTRUCT* dis)
{
    // For a menu entry, hwndItem carries the menu handle, not a window.
    const CZyMenu* menu = CZyMenu::FromHandle(reinterpret_cast<HMENU>(dis->hwndItem));
    return menu && menu->Draw(dis);
}

// The entry of menu (lParam) whose label has the typed letter after its "&".
LRESULT EntryWithLetter(WPARAM wParam, LPARAM lParam)
{
    auto menu = reinterpret_cast<HMENU>(lParam);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // letters above 127 could give.
    const int letter = std::toupper(static_cast<unsigned char>(LOWORD(wParam)));
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_DATA | MIIM_FTYPE;
        if (!::GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &info) || !(info.fType & MFT_OWNERDRAW) ||
            (info.fType & MFT_SEPARATOR))
            continue;
        const auto* record = reinterpret_cast<const CMenuXPItem*>(info.dwItemData);
        if (!record || record->magic != CMenuXPItem::kMagic || record->sideBar)
            continue;
        const std::string& text = record->text;
        // Stops one short of the end, so an "&" as last character has no letter. In "Cut &&
        // &Paste" the double sign is stepped over and P is the letter.
        for (size_t k = 0; k + 1 < text.size(); ++k) {
            if (text[k] != '&')
                continue;
            if (text[k + 1] != '&') {
                if (std::toupper(static_cast<unsigned char>(text[k + 1])) == letter)
                    return MAKELRESULT(i, MNC_EXECUTE);
                // Only the first single "&" counts, so a label with a different letter there is
                // not searched further.
                break;
            }
            ++k;  // "&&" is a plain "&"
        }
    }
    return 0;
}

// The comma expression runs both registrations while the program's globals are initialised; the
// value itself carries nothing.
const bool g_painterRegistered =
    (ZyMenuPainter::Register(MeasureEntry, DrawEntry), ZyMenuPainter::RegisterMenuChar(EntryWithLetter), true);

}  // namespace

CZyMenu::CZyMenu()
{
    styleSelector = "menu";
    for (const ColorProperty& p : kColorProperties)
        colors.*p.member = GetSysColor(p.systemColor);
    sideBarEntry.sideBar = true;
}

CZyMenu::~CZyMenu()
{
    // The items must not call back into a menu that is going.
    for (auto& h : held)
        if (h->item)
            h->item->ReleasedBy(this);
}

int CZyMenu::preCreateControl()
{
    CZyWidget::preCreateControl();

    label = ZyProps::Text(*this, "label");
    // entry is the record a parent menu points at when this menu is its submenu, so its text has
    // to follow the label.
    entry.text = label;
    sideBar = ZyProps::IsTrue(*this, "sidebar");
    // Read here too, so the bar shows its text before any language switch.
    sideBarEntry.text = ZyProps::Text(*this, "bar-text");
    // Attributes replace the system colours set by the constructor; colours from the skin replace
    // both later, in LoadSkin.
    for (const ColorProperty& p : kColorProperties)
        ZyProps::ColorIfPresent(*this, p.name, colors.*p.member);
    return 0;
}

int CZyMenu::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Menu, {.children = true});
}

int CZyMenu::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    for (const ColorProperty& p : kColorProperties)
        ZyProps::SkinColor(*this, p.name, colors.*p.member);
    // The brush was made from the old background colour and has to be made again.
    ApplyBackground();
    return CZyWidget::LoadSkin(reloadSkinImages, skinnedDraw);
}

int CZyMenu::RefreshLanguage()
{
    CZyWidget::RefreshLanguage();
    label = ZyProps::Text(*this, "label");
    entry.text = label;
    if (sideBar)
        sideBarEntry.text = ZyProps::Text(*this, "bar-text");
    return 0;
}

int CZyMenu::CreateControl()
{
    CZyWidget::CreateControl();
    entry.id = id;
    // Takes back the records of an earlier build, so that a second call does not keep two copies
    // for the same item.
    ReleaseAll();
    popup.DestroyMenu();
    popup.CreatePopupMenu();
    CreateChildControl();
    // The popup is a new handle without menu data. Until this has run, FromHandle finds no menu
    // for it and its entries are not drawn.
    ApplyBackground();
    return 0;
}

void CZyMenu::ApplyBackground()
{
    if (!popup.GetSafeHmenu())
        return;
    backgroundBrush.DeleteObject();
    // The native menu only borrows the brush, so it is a member and lives on after this call.
    backgroundBrush.CreateSolidBrush(colors.background);
    MENUINFO info;
    info.fMask = MIM_BACKGROUND | MIM_MENUDATA;
    info.hbrBack = static_cast<HBRUSH>(backgroundBrush.GetSafeHandle());
    // The handle dies with this menu, so the pointer is never found stale.
    info.dwMenuData = reinterpret_cast<ULONG_PTR>(this);
    popup.SetMenuInfo(&info);
}

int CZyMenu::CreateChildControl()
{
    auto data = [](CMenuXPItem& record) { return reinterpret_cast<LPCSTR>(&record); };
    // The bar first, then a break: the entries form a column to its right and
    // the bar runs the menu's full height. As a separator it is never highlighted.
    UINT breakFlag = 0;
    if (sideBar) {
        popup.AppendMenu(MF_OWNERDRAW | MF_SEPARATOR, 0, data(sideBarEntry));
        breakFlag = MF_MENUBARBREAK;
    }
    for (CZyWidget* child : children) {
        // Comes before the entry is added: a submenu makes its popup handle here, and that handle
        // is what AppendMenu needs below.
        child->CreateControl();
        if (auto* item = dynamic_cast<CZyMenuItem*>(child)) {
            if (!PutEntry(*item, -1, breakFlag))  // a hidden item keeps its widget but stays out of the menu
                continue;
        } else if (auto* sub = dynamic_cast<CZyMenu*>(child)) {
            popup.AppendMenu(MF_POPUP | MF_OWNERDRAW | breakFlag, reinterpret_cast<UINT_PTR>(HMENU(sub->popup)),
                             data(sub->entry));
        } else {
            continue;
        }
        // The break belongs to the first entry that really gets in. A hidden item or another kind
        // of widget skips this line and leaves the flag for the next child.
        breakFlag = 0;
    }
    return 0;
}

bool CZyMenu::Measure(ULONG_PTR itemData, LPMEASUREITEMSTRUCT mis)
{
    const auto* record = reinterpret_cast<const CMenuXPItem*>(itemData);
    if (!record || !mis || record->magic != CMenuXPItem::kMagic)
        return false;
    if (record->sideBar) {
        // With an icon size of 32 and a check mark 15 wide this gives 18. A small icon size would
        // make it negative, and the bound of 0 keeps that from turning into a huge unsigned width.
        mis->itemWidth = static_cast<UINT>(std::max(0, record->iconSize - GetSystemMetrics(SM_CXMENUCHECK) + 1));
        mis->itemHeight = 0;
        return true;
    }
    if (record->separator) {
        mis->itemWidth = 0;
        mis->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENUCHECK) / 2);
        return true;
    }
    // Measured on the screen with the same font Draw selects, so the text fits the width reported
    // here.
    CDC* dc = CDC::FromHandle(GetDC(nullptr));
    HGDIOBJ old = dc->SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    CSize text = dc->GetTextExtent(record->text.c_str(), static_cast<int>(record->text.size()));
    // Empty text has no height of its own; a sample with a capital and a descender gives the line
    // height.
    if (record->text.empty())
        text.cy = dc->GetTextExtent("Ag", 2).cy;
    dc->SelectObject(old);
    ReleaseDC(nullptr, dc->GetSafeHdc());
    // With an icon size of 16 and text 50 wide and 13 high, the entry is 20 high and 94 wide: 32
    // before the text, 50 for it and 12 to spare. Draw starts the text at the same 32.
    mis->itemHeight = static_cast<UINT>(std::max<int>(text.cy, record->iconSize + 4));
    mis->itemWidth = static_cast<UINT>(record->button ? text.cx : 2 * record->iconSize + 12 + text.cx);
    return true;
}

// Reads back the pointer that ApplyBackground stored; null for a handle that is not a menu or a
// menu without data.
const CZyMenu* CZyMenu::FromHandle(HMENU menu)
{
    MENUINFO info;
    info.fMask = MIM_MENUDATA;
    if (!::GetMenuInfo(menu, &info))
        return nullptr;
    return reinterpret_cast<const CZyMenu*>(info.dwMenuData);
}

namespace {

COLORREF Blend(COLORREF from, COLORREF to, int step, int steps)
{
    // Divides by steps - 1 so that the last step reaches the end colour exactly: from 0 to 255 in
    // 256 steps, step 255 gives 255. The bound of 1 avoids dividing by zero for a single step.
    auto mix = [&](int a, int b) { return a + (b - a) * step / std::max(1, steps - 1); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

}  // namespace

bool CZyMenu::Draw(const DRAWITEMSTRUCT* dis) const
{
    const auto* record = dis ? reinterpret_cast<const CMenuXPItem*>(dis->itemData) : nullptr;
    CDC* dc = dis ? CDC::FromHandle(dis->hDC) : nullptr;
    if (!record || !dc || record->magic != CMenuXPItem::kMagic)
        return false;
    RECT r = dis->rcItem;
    if (record->sideBar) {
        // 256 bands from green at the top to blue at the bottom, 3 px wider than the entry.
        constexpr int kSteps = 256;
        int height = r.bottom - r.top;
        for (int i = 0; i < kSteps && height > 0; ++i) {
            // Each band starts where the one before ended, so rounding leaves no gaps. At a height
            // of 100, bands 0 and 1 are empty and skipped, and band 2 fills the first row.
            int top = r.top + height * i / kSteps;
            int bottom = r.top + height * (i + 1) / kSteps;
            if (bottom > top)
                dc->FillSolidRect(r.left, top, r.right - r.left + 3, bottom - top,
                                  Blend(sideBarTopColor, sideBarBottomColor, i, kSteps));
        }
        CFont font;
        // 900 tenths of a degree turn the text to run upwards, which is why it starts near the
        // bottom edge.
        font.CreateFont(16, 0, 900, 900, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        CFont* old = dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(255, 255, 255));
        dc->TextOut(r.left + 2, r.bottom - 4, record->text.c_str(), static_cast<int>(record->text.size()));
        // The font has to leave the device context before it is destroyed at the end of this
        // block.
        dc->SelectObject(old);
        return true;
    }
    dc->FillSolidRect(&r, colors.background);
    if (record->separator) {
        RECT line{r.left, (r.top + r.bottom) / 2 - 1, r.right, (r.top + r.bottom) / 2 + 1};
        dc->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
        return true;
    }
    bool selected = (dis->itemState & ODS_SELECTED) != 0;
    bool disabled = (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    if (selected)
        dc->FillSolidRect(&r, colors.selectionBar);
    // Disabled wins over selected: such an entry gets the selection bar but keeps the disabled
    // ink.
    COLORREF ink = disabled ? colors.disabledText : selected ? colors.selectedText : colors.text;
    RECT icon{r.left + 2, r.top + 2, r.left + record->iconSize + 4 - 2, r.bottom - 2};
    if (!record->button && (dis->itemState & ODS_CHECKED) && !record->icon) {
        // A check mark: two strokes inside the icon column.
        CPen pen(PS_SOLID, 2, ink);
        CPen* old = dc->SelectObject(&pen);
        // For an entry at 0,0 that is 20 high with icon size 16, the centre is 10,10 and the
        // strokes run from 6,10 through 9,13 to 15,6.
        int cx = (icon.left + icon.right) / 2, cy = (icon.top + icon.bottom) / 2;
        dc->MoveTo(cx - 4, cy);
        dc->LineTo(cx - 1, cy + 3);
        dc->LineTo(cx + 5, cy - 4);
        dc->SelectObject(old);
    }
    RECT text = r;
    text.left = record->button ? r.left : r.left + 2 * record->iconSize;
    HGDIOBJ oldFont = dc->SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(ink);
    // Without DT_NOPREFIX, a single "&" underlines the next letter and "&&" shows one sign, which
    // matches the search in EntryWithLetter.
    dc->DrawText(record->text.c_str(), static_cast<int>(record->text.size()), &text,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc->SelectObject(oldFont);
    return true;
}

bool CZyMenu::Popup(CWnd* reference, int x, int y)
{
    auto* owner = parent ? static_cast<CWnd*>(parent->getwindow()) : nullptr;
    if (!owner || !owner->GetSafeHwnd() || !popup.GetSafeHmenu())
        return false;
    POINT at{x, y};
    // An x of -1 means the mouse position, whatever y is. Other points are client coordinates of
    // the reference window, or of the owner when there is none.
    if (x == -1)
        ::GetCursorPos(&at);
    else if (reference && reference->GetSafeHwnd())
        ::ClientToScreen(reference->GetSafeHwnd(), &at);
    else
        ::ClientToScreen(owner->GetSafeHwnd(), &at);
    return ::TrackPopupMenu(popup, 0, at.x, at.y, 0, owner->GetSafeHwnd(), nullptr) != FALSE;
}

void CZyMenu::Clear()
{
    // RemoveMenu detaches a submenu without destroying it, since its popup belongs to the child
    // widget. The entries go before the records they point at are freed.
    while (popup.GetMenuItemCount() > 0)
        popup.RemoveMenu(0, MF_BYPOSITION);
    ReleaseAll();
}

bool CZyMenu::PutEntry(CZyMenuItem& item, int position, UINT flags)
{
    if (!item.visible || !popup.GetSafeHmenu())
        return false;
    // Allocated on its own, so the record keeps its address when held grows; the native entry
    // stores that address.
    auto made = std::make_unique<HeldEntry>();
    made->record = item.entry;
    made->record.id = item.id;
    made->item = &item;
    auto data = reinterpret_cast<LPCSTR>(&made->record);
    flags |= MF_OWNERDRAW | MF_BYPOSITION | (item.entry.separator ? MF_SEPARATOR : 0);
    const UINT id = item.entry.separator ? 0 : item.id;
    // The end is turned into a real position, because ApplyState needs it after the insertion:
    // with three entries, -1 becomes 3.
    const UINT at = position < 0 ? static_cast<UINT>(popup.GetMenuItemCount()) : static_cast<UINT>(position);
    // On failure the copy is freed and the item is not told, so nothing refers to this menu.
    if (!popup.InsertMenu(at, flags, id, data))
        return false;
    held.push_back(std::move(made));
    item.HeldBy(this);
    if (!item.entry.separator)
        ApplyState(at, item);
    return true;
}

void CZyMenu::ApplyState(UINT position, const CZyMenuItem& item)
{
    popup.EnableMenuItem(position, MF_BYPOSITION | (item.enabled ? MF_ENABLED : MF_GRAYED));
    popup.CheckMenuItem(position, MF_BYPOSITION | (item.checked ? MF_CHECKED : MF_UNCHECKED));
}

// Positions are those of the native menu, so with a side bar position 0 is the bar. With three
// entries, both -1 and 3 append; a missing popup has a negative count and is refused.
bool CZyMenu::Insert(CZyMenuItem& item, int position)
{
    const int count = popup.GetMenuItemCount();
    if (count < 0 || position < -1 || position > count)
        return false;
    return PutEntry(item, position, 0);
}

bool CZyMenu::Remove(int position)
{
    const int count = popup.GetMenuItemCount();
    if (position < 0 || position >= count)
        return false;
    MENUITEMINFO info;
    info.fMask = MIIM_DATA;
    // Read before the removal, since afterwards the position belongs to the next entry.
    popup.GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE);
    if (!popup.RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION))
        return false;
    // A side bar or submenu has no record in held, so for these nothing is released.
    ReleaseHeld(info.dwItemData);
    return true;
}

void CZyMenu::Update(const CZyMenuItem& item)
{
    for (auto& h : held)
        if (h->item == &item) {
            // The menu draws from its own copy, so a changed label shows only after being copied
            // here.
            h->record.text = item.entry.text;
            h->record.id = item.id;
        }
    const int count = popup.GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_DATA | MIIM_FTYPE;
        if (!popup.GetMenuItemInfo(static_cast<UINT>(i), &info, TRUE) || (info.fType & MFT_SEPARATOR))
            continue;
        // Entries are matched by record address because positions shift with insertions and
        // removals. The search goes on after a match, as an item may have been inserted more than
        // once.
        for (auto& h : held)
            if (h->item == &item && info.dwItemData == reinterpret_cast<ULONG_PTR>(&h->record))
                ApplyState(static_cast<UINT>(i), item);
    }
}

// Cuts the link to the item but leaves the entry, which goes on drawing from its copied record; a
// later release then makes no call to the item.
void CZyMenu::Forget(const CZyMenuItem& item)
{
    for (auto& h : held)
        if (h->item == &item)
            h->item = nullptr;
}

void CZyMenu::ReleaseHeld(ULONG_PTR data)
{
    for (auto it = held.begin(); it != held.end(); ++it)
        if (reinterpret_cast<ULONG_PTR>(&(*it)->record) == data) {
            // Taken out of held before the item is called, so a callback into this menu finds the
            // list already consistent; the record is freed on return.
            std::unique_ptr<HeldEntry> gone = std::move(*it);
            held.erase(it);
            if (gone->item)
                gone->item->ReleasedBy(this);
            return;
        }
}

void CZyMenu::ReleaseAll()
{
    std::vector<std::unique_ptr<HeldEntry>> gone;
    // The swap empties held before any item is called; the records live until gone ends, after the
    // last call.
    gone.swap(held);
    for (auto& h : gone)
        if (h->item)
            h->item->ReleasedBy(this);
}
