#pragma once
// Windows that own menus hand the owner-draw messages of menu entries to the
// menu widgets, which live in a folder above this one and register here.

#include "platform/core/WinStructs.h"

namespace ZyMenuPainter {

using MeasureFn = bool (*)(LPMEASUREITEMSTRUCT mis);
using DrawFn = bool (*)(const DRAWITEMSTRUCT* dis);

void Register(MeasureFn measure, DrawFn draw);
// False when the item is none of the registered painter's (the default handling then applies).
bool Measure(LPMEASUREITEMSTRUCT mis);
bool Draw(const DRAWITEMSTRUCT* dis);

}  // namespace ZyMenuPainter
