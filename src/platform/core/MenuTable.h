#pragma once
// The records behind menu handles. Internal to the platform layer; the menu
// calls (WinMenu.h) and CMenu are its interface.

#include <string>
#include <vector>

#include "platform/core/WinMenu.h"

namespace sarvo::core {

struct MenuItem {
    UINT type = MFT_STRING;  // MFT_ bits
    UINT state = 0;          // MFS_ bits
    UINT id = 0;
    HMENU subMenu = nullptr;
    ULONG_PTR data = 0;
    std::string text;
};

struct MenuRecord {
    HMENU self = nullptr;
    bool popup = true;
    std::vector<MenuItem> items;
    HBRUSH background = nullptr;
    UINT maxHeight = 0;
    DWORD style = 0;
    ULONG_PTR menuData = 0;
};

// The live record behind a handle, null for anything else.
MenuRecord* FindMenu(HMENU menu);

}  // namespace sarvo::core
