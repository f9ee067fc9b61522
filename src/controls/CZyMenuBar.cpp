#include "controls/CZyMenuBar.h"

#include "xul/ZyScriptBinding.h"

CZyMenuBar::CZyMenuBar()
{
    styleSelector = "menubar";
}

CZyMenuBar::~CZyMenuBar() = default;

int CZyMenuBar::preCreateControl()
{
    CZyWidget::preCreateControl();

    if (height == 0)
        height = kDefaultHeight;
    return 0;
}

int CZyMenuBar::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::MenuBar, {.children = true});
}
