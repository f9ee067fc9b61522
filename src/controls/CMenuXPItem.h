#pragma once
// The owner-drawn menu entry record: a menu item's own entry, or a submenu's
// entry in its parent menu. Owner-draw messages whose item data lacks the magic
// value are left to the default handling.

#include <string>

#include "platform/core/WinTypes.h"

struct CMenuXPItem {
    static constexpr DWORD kMagic = 0x0505A0A0;

    DWORD magic = kMagic;
    unsigned int id = 0;  // the command id
    bool separator = false;
    bool sideBar = false;
    bool button = false;  // drawn as a button: no check and icon column
    std::string text;
    HICON icon = nullptr;
    int iconSize = 16;
    bool unicode = false;
    int codePage = 1252;
};
