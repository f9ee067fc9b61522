#include "controls/CZyGif.h"

CZyGif::CZyGif()
{}

CZyGif::~CZyGif() = default;

int CZyGif::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
