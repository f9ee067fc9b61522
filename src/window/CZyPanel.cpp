#include "window/CZyPanel.h"

CZyPanel::CZyPanel()
{
    styleSelector = "panel";
}

CZyPanel::~CZyPanel() = default;

int CZyPanel::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
