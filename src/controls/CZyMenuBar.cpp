/*
 * Puts one flat button per child menu on a bar and keeps captions, colours and ground current.
 * Attributes are read first, then CreateNative makes the window and has the child menus build
 * their native popups before handing these to the bar. Later skin and language changes work on
 * that same window. Painting goes through the bar's own custom-draw notification, where
 * PaintGround fills the ground before the buttons are drawn.
 */
#include "controls/CZyMenuBar.h"

#include "controls/CZyMenu.h"
#include "platform/gfx/CDC.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kBarStyle =
    WS_CHILD | WS_VISIBLE | CMenuBarXP::kFlat | CMenuBarXP::kNoDivider | CMenuBarXP::kNoResize;  // 0x50000844
}  // namespace

CZyMenuBar::CZyMenuBar()
{
    styleSelector = "menubar";
}

CZyMenuBar::~CZyMenuBar() = default;

int CZyMenuBar::preCreateControl()
{
    CZyWidget::preCreateControl();

    if (height == 0)
        height = kDefaultHeight;
    hasTextColor = find_Properties("font-color");
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    return 0;
}

bool CZyMenuBar::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    if (!Create(kBarStyle, rect, parentWindow, id))
        return false;
    ResetMenus();
    for (CZyWidget* child : children) {
        auto* menu = dynamic_cast<CZyMenu*>(child);
        if (!menu)
            continue;
        // AddMenu takes the popup, so the native menu has to be made first. The entry's address
        // goes along as item data, which ties the bar to the child object staying where it is.
        menu->CreateControl();
        AddMenu(menu->popup, reinterpret_cast<ULONG_PTR>(&menu->entry), menu->label);
    }
    return true;
}

int CZyMenuBar::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    backgroundImage.Destroy();
    if (reloadSkinImages)
        ZyControl::LoadSkinImage(*this, "background-image", backgroundImage);
    // The flag is raised here but not lowered, so a colour given by the document still counts when
    // the skin names none.
    if (ZyProps::SkinColor(*this, "font-color", textColor))
        hasTextColor = true;
    CZyWidget::LoadSkin(reloadSkinImages, skinnedDraw);
    Repaint(false);
    return 0;
}

int CZyMenuBar::RefreshLanguage()
{
    CZyWidget::RefreshLanguage();
    if (!HasWindow())
        return 0;
    // Counts menu children, not children, to match the order in which CreateNative added the
    // buttons: for menu, other widget, menu the captions go to buttons 0 and 1.
    int index = 0;
    for (CZyWidget* child : children) {
        auto* menu = dynamic_cast<CZyMenu*>(child);
        if (!menu || index >= buttonCount)
            continue;
        TBBUTTONINFO info;
        // TBIF_BYINDEX makes the first argument of SetButtonInfo a position instead of a command
        // id.
        info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
        info.pszText = const_cast<char*>(menu->label.c_str());
        SetButtonInfo(index++, &info);
    }
    AutoSize();
    Repaint(false);
    return 0;
}

int CZyMenuBar::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::MenuBar, {.children = true});
}

void CZyMenuBar::PaintGround(CDC& dc, const RECT& client)
{
    POINT origin{};
    CDC* background = ZyControl::BackgroundUnder(*this, m_hWnd, origin);
    if (background)
        dc.BitBlt(0, 0, client.right, client.bottom, background, origin.x, origin.y, SRCCOPY);
    else
        dc.FillSolidRect(&client, RGB(0, 0, 0));
    if (backgroundImage.IsValid())
        backgroundImage.Stretch(dc.GetSafeHdc(), client);
}

BOOL CZyMenuBar::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
    // The message is tested first because lParam points at a notification header only for
    // WM_NOTIFY.
    if (msg == WM_NOTIFY && cd && cd->hdr.code == NM_CUSTOMDRAW && cd->hdr.hwndFrom == m_hWnd) {
        LRESULT answer = CDRF_DODEFAULT;
        if (cd->dwDrawStage == CDDS_PREPAINT) {
            RECT client{};
            GetClientRect(&client);
            PaintGround(*CDC::FromHandle(cd->hdc), client);
            // The item stage below comes only if it is asked for here, so without a colour of its
            // own the bar leaves the button text to the system.
            if (hasTextColor)
                answer = CDRF_NOTIFYITEMDRAW;
        } else if (cd->dwDrawStage == CDDS_ITEMPREPAINT && hasTextColor &&
                   !(cd->uItemState & CDIS_DISABLED)) {
            reinterpret_cast<NMTBCUSTOMDRAW*>(cd)->clrText = textColor;
        }
        if (result)
            *result = answer;
        return TRUE;
    }
    return CZyControl<CMenuBarXP>::OnChildNotify(msg, wParam, lParam, result);
}
