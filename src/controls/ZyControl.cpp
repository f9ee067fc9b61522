#include "controls/ZyControl.h"

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/core/CWnd.h"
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
