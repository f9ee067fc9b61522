#include "controls/CZyEdit.h"

#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kSingleLineStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;  // 0x50000080
// A skin image behind the text needs the field to paint its whole area.
constexpr DWORD kImageStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE;  // 0x50000004
}  // namespace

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

bool CZyEdit::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    if (find_Properties("image"))
        return CreateEx(0, kImageStyle, rect, parentWindow, id) != FALSE;
    return CreateEx(border ? WS_EX_STATICEDGE : 0, kSingleLineStyle, rect, parentWindow, id) != FALSE;
}

int CZyEdit::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Edit, {});
}
