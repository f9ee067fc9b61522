/*
 * Turns property text into numbers, flags, colours, fonts and skin paths for windows and controls.
 * Most readers go through the widget's own lookup, so attributes come before style hints;
 * SkinColor asks the global skin stylesheet instead. The conditional readers leave the caller's
 * variable untouched when there is no value, so it can hold the default beforehand.
 */
#include "xul/ZyProps.h"

#include <cstdlib>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/Path.h"
#include "style/CAutoFont.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "style/ZyFontDescription.h"
#include "style/ZyStyleValues.h"
#include "xul/CZyWidget.h"

std::string ZyProps::Text(CZyWidget& w, const char* key)
{
    return w.Get(key, false);
}

int ZyProps::Number(CZyWidget& w, const char* key)
{
    return std::atoi(w.Get(key, false).c_str());
}

bool ZyProps::IsTrue(CZyWidget& w, const char* key)
{
    return w.Get(key, false) == "true";
}

bool ZyProps::IsFalse(CZyWidget& w, const char* key)
{
    return w.Get(key, false) == "false";
}

void ZyProps::ColorIfPresent(CZyWidget& w, const char* key, COLORREF& color)
{
    // An attribute that is present but empty is still converted here, whereas ColorIfNotEmpty
    // leaves the colour alone.
    if (const std::string* value = w.FindValue(key, false))
        color = sarvo::ColorStrToRGB(*value);
}

void ZyProps::ColorIfNotEmpty(CZyWidget& w, const char* key, COLORREF& color)
{
    const std::string& value = w.Get(key, false);
    if (!value.empty())
        color = sarvo::ColorStrToRGB(value);
}

bool ZyProps::SkinColor(CZyWidget& w, const char* key, COLORREF& color)
{
    if (!g_SkinCss || w.styleSelector.empty() || !g_SkinCss->find_Properties(w.styleSelector))
        return false;
    // Looked up on each call and not kept, because a skin switch deletes the stylesheet and makes
    // a new one.
    UStyleHints* hints = g_SkinCss->getStyleHints(w.styleSelector);
    if (!hints)
        return false;
    const std::string& value = hints->getStyle(key);
    if (value.empty())
        return false;
    color = sarvo::ColorStrToRGB(value);
    return true;
}

void ZyProps::NumberIfNotEmpty(CZyWidget& w, const char* key, int& value)
{
    const std::string& text = w.Get(key, false);
    if (!text.empty())
        value = std::atoi(text.c_str());
}

ZyFontDescription ZyProps::FontDescription(CZyWidget& w)
{
    const std::string& face = w.Get("font-family", false);
    ZyFontDescription description = face.empty() ? ZyFontDescription() : ZyFontDescription(face);
    w.InitFontObject(description);
    return description;
}

std::unique_ptr<CAutoFont> ZyProps::MakeFont(CZyWidget& w)
{
    // The description is complete before the font is made, which avoids re-creating the platform
    // font at each setter.
    return std::make_unique<CAutoFont>(FontDescription(w));
}

ZyLazyFont ZyProps::PrepareFont(CZyWidget& w)
{
    return ZyLazyFont(FontDescription(w));
}

void ZyProps::DefaultSize(CZyWidget& w, int defaultWidth, int defaultHeight)
{
    // Zero stands for no size given, and each side is handled alone: 0 by 30 with defaults 80 and
    // 20 becomes 80 by 30.
    if (w.width == 0)
        w.width = defaultWidth;
    if (w.height == 0)
        w.height = defaultHeight;
}

std::string ZyProps::SkinFile(const std::string& name)
{
    if (!g_Setting)
        return std::string();
    return sarvo::JoinPath(sarvo::JoinPath(g_Setting->getSkinPath(), g_Setting->getSkinName()), name);
}
