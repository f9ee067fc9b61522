#pragma once
// Windows that own menus hand the owner-draw messages of menu entries to the
// menu widgets, which live in a folder above this one and register here.

#include "platform/core/WinStructs.h"

namespace ZyMenuPainter {

using MeasureFn = bool (*)(LPMEASUREITEMSTRUCT mis);
using DrawFn = bool (*)(const DRAWITEMSTRUCT* dis);

// The owner's answer to WM_MENUCHAR (a letter typed in an open menu); 0 when no entry has it.
using MenuCharFn = LRESULT (*)(WPARAM wParam, LPARAM lParam);

void Register(MeasureFn measure, DrawFn draw);
void RegisterMenuChar(MenuCharFn menuChar);
LRESULT MenuChar(WPARAM wParam, LPARAM lParam);
// False when the item is none of the registered painter's (the default handling then applies).
bool Measure(LPMEASUREITEMSTRUCT mis);
bool Draw(const DRAWITEMSTRUCT* dis);

}  // namespace ZyMenuPainter
