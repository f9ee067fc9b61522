#include "controls/CZyGif.h"

#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

CZyGif::CZyGif() = default;

CZyGif::~CZyGif() = default;

int CZyGif::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    imageFile = ZyProps::Text(*this, "image");
    return 0;
}

int CZyGif::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Gif, {});
}
