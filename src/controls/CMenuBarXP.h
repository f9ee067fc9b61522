#pragma once
// The menu bar's native part: a flat tool bar with one button per top-level
// menu, which drops that menu down.

#include "controls/CChildWnd.h"

class CMenuBarXP : public CChildWnd {
public:
    // The platform's tool bar styles: flat, no divider, no resizing.
    static constexpr DWORD kFlat = 0x0800;
    static constexpr DWORD kNoDivider = 0x0040;
    static constexpr DWORD kNoResize = 0x0004;

    int buttonCount = 0;
    int openMenu = -1;  // index of the open menu
    bool hover = false;
};
