#include "controls/CZyGif.h"

#include "controls/ZyProps.h"

CZyGif::CZyGif() = default;

CZyGif::~CZyGif() = default;

int CZyGif::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    imageFile = ZyProps::Text(*this, "image");
    return 0;
}
