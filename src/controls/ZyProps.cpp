/*
 * Turns a widget's text properties into flags, numbers, colours and fonts, and fills in missing
 * sizes. The property values are read through Text. The colour and number setters write through a
 * reference only when their condition holds, so whatever the caller put there beforehand serves as
 * the default.
 */
#include "controls/ZyProps.h"

#include <cstdlib>

#include "style/CAutoFont.h"
#include "style/CZyTools.h"
#include "xul/CZyWidget.h"

std::string ZyProps::Text(CZyWidget& w, const char* key)
{
    return w.Get(std::string(key), false);
}

int ZyProps::Number(CZyWidget& w, const char* key)
{
    return std::atoi(Text(w, key).c_str());
}

// Compares exactly: for "", "1" or "True" both IsTrue and IsFalse give false, so the choice
// between them decides what an unset property means.
bool ZyProps::IsTrue(CZyWidget& w, const char* key)
{
    return Text(w, key) == "true";
}

bool ZyProps::IsFalse(CZyWidget& w, const char* key)
{
    return Text(w, key) == "false";
}

void ZyProps::ColorIfPresent(CZyWidget& w, const char* key, COLORREF& color)
{
    if (w.find_Properties(key))
        color = CZyTools::ColorStrToRGB(Text(w, key));
}

void ZyProps::ColorIfNotEmpty(CZyWidget& w, const char* key, COLORREF& color)
{
    std::string value = Text(w, key);
    if (!value.empty())
        color = CZyTools::ColorStrToRGB(value);
}

void ZyProps::NumberIfNotEmpty(CZyWidget& w, const char* key, int& value)
{
    std::string text = Text(w, key);
    if (!text.empty())
        value = std::atoi(text.c_str());
}

std::unique_ptr<CAutoFont> ZyProps::MakeFont(CZyWidget& w)
{
    std::string face = Text(w, "font-family");
    auto font = face.empty() ? std::make_unique<CAutoFont>() : std::make_unique<CAutoFont>(face);
    w.InitFontObject(font.get());
    return font;
}

void ZyProps::DefaultSize(CZyWidget& w, int defaultWidth, int defaultHeight)
{
    if (w.width == 0)
        w.width = defaultWidth;
    if (w.height == 0)
        w.height = defaultHeight;
}
