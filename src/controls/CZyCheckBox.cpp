#include "controls/CZyCheckBox.h"

#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

CZyCheckBox::CZyCheckBox()
{
    styleSelector = "checkbox";
}

CZyCheckBox::~CZyCheckBox() = default;

int CZyCheckBox::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    font = ZyProps::PrepareFont(*this);
    caption = ZyProps::Text(*this, "label");
    initialCheck = ZyProps::IsTrue(*this, "checked");
    return 0;
}

int CZyCheckBox::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::CheckBox, {});
}
