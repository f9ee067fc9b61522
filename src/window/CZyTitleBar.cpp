#include "window/CZyTitleBar.h"

CZyTitleBar::CZyTitleBar()
{
    styleSelector = "titlebar";
}

CZyTitleBar::~CZyTitleBar() = default;
