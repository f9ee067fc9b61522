#pragma once
// The menu bar's native part: a flat tool bar with one button per top-level
// menu, which drops that menu down. While a menu is down a message-filter
// hook follows the pointer and the arrow keys to the other buttons.

#include "platform/controls/CToolBarCtrl.h"
#include "platform/core/CMenu.h"
#include "platform/core/WinHooks.h"

class CMenuBarXP : public CToolBarCtrl {
public:
    // The platform's tool bar styles: flat, no divider, no resizing.
    static constexpr DWORD kFlat = TBSTYLE_FLAT;
    static constexpr DWORD kNoDivider = CCS_NODIVIDER;
    static constexpr DWORD kNoResize = CCS_NORESIZE;
    // Button i has command kFirstButton + i.
    static constexpr int kFirstButton = 1;

    CMenuBarXP();
    ~CMenuBarXP() override;

    // The bar menu again, empty, and no buttons; the image list made anew.
    void ResetMenus();
    // Appends submenu to the bar menu (with the owner-drawn entry record data)
    // and a button labelled text for it.
    void AddMenu(HMENU submenu, ULONG_PTR data, const std::string& text);
    // Drops the menu of button index down under it; returns when every menu
    // of the bar is closed again. Does nothing while a menu is open.
    void DropDown(int index);
    // Button index's rectangle in screen coordinates (empty when there is none).
    RECT ButtonOnScreen(int index) const;

    CMenu barMenu;
    int buttonCount = 0;
    int openMenu = -1;  // index of the open menu
    HIMAGELIST images = nullptr;  // 16 x 16, 32-bit with mask
    bool hover = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT FilterHook(int code, WPARAM wParam, LPARAM lParam);
    // True when the message was the bar's to handle (the loop then drops it).
    bool Filter(const MSG& msg);
    // Closes the open menu; next >= 0 opens that one afterwards.
    void Switch(int next);
    int ButtonAt(POINT screen) const;

    int m_next = -1;
    POINT m_lastPointer{-1, -1};  // a popup opening under a still pointer moves nothing
    HHOOK m_hook = nullptr;
    bool* m_alive = nullptr;  // cleared when the bar goes while its menu is down
    static CMenuBarXP* s_tracking;
};
