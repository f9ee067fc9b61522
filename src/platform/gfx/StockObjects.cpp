// The stock pens, brushes and fonts: made on first use, never deleted.

#include <cstring>

#include "platform/gfx/CBrush.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CPen.h"
#include "platform/sys/SystemMetrics.h"

namespace {

// Builds a fresh object for one stock index. An index without a case gives null, which
// GetStockObject hands to its caller.
CGdiObject* Make(int index)
{
    auto brush = [](COLORREF c) {
        auto* b = new CBrush;
        b->CreateSolidBrush(c);
        return b;
    };
    auto font = [](LONG height, LONG weight, BYTE pitch, const char* face) {
        // Starting from the system font gives the fields not set below usable values.
        LOGFONT lf = SystemGuiLogFont();
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfPitchAndFamily = pitch;
        // strncpy also zeroes the rest of the copied range, so no tail of a longer system face
        // name is left behind.
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        auto* f = new CFont;
        f->CreateFontIndirect(&lf);
        return f;
    };
    switch (index) {
    case WHITE_BRUSH: return brush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(RGB(0, 0, 0));
    case NULL_BRUSH: {
        auto* b = new CBrush;
        b->CreateNullBrush();
        return b;
    }
    case WHITE_PEN: return new CPen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return new CPen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return new CPen(PS_NULL, 1, RGB(0, 0, 0));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font(-12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "monospace");
    // Contexts start with the system font: the same as the dialog font here.
    case SYSTEM_FONT:
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT:
    case DEVICE_DEFAULT_FONT: {
        LOGFONT lf = SystemGuiLogFont();
        auto* f = new CFont;
        f->CreateFontIndirect(&lf);
        return f;
    }
    default: return nullptr;
    }
}

// An index above DEFAULT_GUI_FONT is refused by GetStockObject even if Make has a case for it, so
// a higher stock index needs this raised.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

}  // namespace

HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index >= kStockCount)
        return nullptr;
    // The static initializer runs once, even when several threads arrive first together, and makes
    // the whole table in one go. Later calls only read it.
    static CGdiObject** objects = [] {
        auto** all = new CGdiObject*[kStockCount];
        for (int i = 0; i < kStockCount; ++i) {
            all[i] = Make(i);
            MarkStockObject(all[i]);
        }
        return all;
    }();
    return objects[index] ? objects[index]->GetSafeHandle() : nullptr;
}
