#include "controls/CZyCheckBox.h"

#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kCheckStyle = WS_CHILD | WS_VISIBLE;  // 0x50000000: a button that draws itself
}  // namespace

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

bool CZyCheckBox::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return Create("", kCheckStyle, rect, parentWindow, id) != FALSE;
}

int CZyCheckBox::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::CheckBox, {});
}
