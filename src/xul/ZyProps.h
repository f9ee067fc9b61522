#pragma once
// Shared readers for the property conventions every control follows: numbers
// as by atoi, flags that compare exactly with "true" or "false", colour
// strings, the caption font, skin files and default sizes. Windows and
// controls both read their properties through them.

#include <memory>
#include <string>

#include "platform/core/WinTypes.h"
#include "style/ZyFontDescription.h"
#include "style/ZyLazyFont.h"

class CZyWidget;

class ZyProps {
public:
    // Get(key, false) as a copy: attribute (translated when it is a language
    // key), else the style hints' value, else "".
    static std::string Text(CZyWidget& w, const char* key);
    static int Number(CZyWidget& w, const char* key);
    static bool IsTrue(CZyWidget& w, const char* key);
    static bool IsFalse(CZyWidget& w, const char* key);

    // Colour string into color when find_Properties finds the key.
    static void ColorIfPresent(CZyWidget& w, const char* key, COLORREF& color);
    // Colour string into color when the value is not empty.
    static void ColorIfNotEmpty(CZyWidget& w, const char* key, COLORREF& color);
    // Colour the skin stylesheet gives the widget's selector for key into
    // color when it is not empty there; false when it gives none.
    static bool SkinColor(CZyWidget& w, const char* key, COLORREF& color);
    // atoi into value when the value is not empty.
    static void NumberIfNotEmpty(CZyWidget& w, const char* key, int& value);

    // The description of "font-family" (the default face when empty) with the
    // widget's font properties applied.
    static ZyFontDescription FontDescription(CZyWidget& w);
    // A font of that description.
    static std::unique_ptr<CAutoFont> MakeFont(CZyWidget& w);
    // The same font, described now and made when first used.
    static ZyLazyFont PrepareFont(CZyWidget& w);

    // A skin file's path: the current skin's directory, then the name as the
    // property gives it. Empty without settings.
    static std::string SkinFile(const std::string& name);

    // width and height replaced by the defaults where they are 0.
    static void DefaultSize(CZyWidget& w, int defaultWidth, int defaultHeight);
};
