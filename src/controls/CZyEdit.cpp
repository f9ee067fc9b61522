#include "controls/CZyEdit.h"

#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

CZyEdit::CZyEdit()
{
    styleSelector = "edit";
}

CZyEdit::~CZyEdit() = default;

int CZyEdit::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    font = ZyProps::PrepareFont(*this);
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    ZyProps::ColorIfPresent(*this, "border-color", borderColor);
    ZyProps::ColorIfPresent(*this, "background-color", backgroundColor);
    readOnly = ZyProps::IsTrue(*this, "readonly");
    transparent = ZyProps::IsTrue(*this, "transparent");
    border = !ZyProps::IsFalse(*this, "border");
    return 0;
}

int CZyEdit::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Edit, {});
}
