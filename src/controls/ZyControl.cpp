#include "controls/ZyControl.h"

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/core/CWnd.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/Path.h"
#include "style/ZyStyleValues.h"
#include "window/CxImage.h"
#include "xul/CZyWidget.h"
#include "xul/ZyProps.h"

CWnd* ZyControl::ParentWindow(CZyWidget& widget)
{
    return widget.parent ? static_cast<CWnd*>(widget.parent->getwindow()) : nullptr;
}

RECT ZyControl::LayoutRect(const CZyWidget& widget)
{
    return RECT{widget.left, widget.top, widget.left + widget.width, widget.top + widget.height};
}

CDC* ZyControl::BackgroundUnder(CZyWidget& widget, HWND window, POINT& origin)
{
    if (!widget.parent)
        return nullptr;
    origin = POINT{0, 0};
    ::MapWindowPoints(window, ::GetParent(window), &origin, 1);
    return static_cast<CDC*>(widget.parent->getBackDC());
}

UINT ZyControl::TextAlignFormat(const std::string& align)
{
    std::string lower = align;
    sarvo::LowCase(lower);
    if (lower == "right")
        return DT_RIGHT;
    if (lower == "center")
        return DT_CENTER;
    return DT_LEFT;
}

std::string ZyControl::AppFile(const std::string& path)
{
    if (sarvo::IsAbsolutePath(path) || !g_Setting)
        return path;
    return sarvo::JoinPath(g_Setting->getExePath(), path);
}

bool ZyControl::LoadSkinImage(CZyWidget& widget, const char* property, CxImage& image)
{
    image.Destroy();
    if (!widget.find_Properties(property))
        return false;
    const std::string& file = widget.Get(std::string(property), false);
    if (file.empty() || !g_Setting)
        return false;
    return image.Load(ZyProps::SkinFile(file).c_str(), 0);
}
