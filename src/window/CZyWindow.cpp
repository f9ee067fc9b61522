#include "window/CZyWindow.h"

CZyWindow::CZyWindow()
{
    styleSelector = "window";
    languagePrefix = "_";
}

CZyWindow::~CZyWindow() = default;

int CZyWindow::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
