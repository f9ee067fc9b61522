/*
 * Stores function pointers, null until registered, and forwards menu messages to them; registering
 * again replaces the earlier functions.
 */
#include "window/ZyMenuPainter.h"

#include "platform/core/WinMessages.h"

namespace {
ZyMenuPainter::MeasureFn g_measure = nullptr;
ZyMenuPainter::DrawFn g_draw = nullptr;
ZyMenuPainter::MenuCharFn g_menuChar = nullptr;
}  // namespace

void ZyMenuPainter::Register(MeasureFn measure, DrawFn draw)
{
    g_measure = measure;
    g_draw = draw;
}

void ZyMenuPainter::RegisterMenuChar(MenuCharFn menuChar) { g_menuChar = menuChar; }

LRESULT ZyMenuPainter::MenuChar(WPARAM wParam, LPARAM lParam) { return g_menuChar ? g_menuChar(wParam, lParam) : 0; }

bool ZyMenuPainter::Measure(LPMEASUREITEMSTRUCT mis)
{
    // The tests run left to right, so the painter is called only for a non-null menu item and once
    // registered.
    return mis && mis->CtlType == ODT_MENU && g_measure && g_measure(mis);
}

bool ZyMenuPainter::Draw(const DRAWITEMSTRUCT* dis)
{
    return dis && dis->CtlType == ODT_MENU && g_draw && g_draw(dis);
}
