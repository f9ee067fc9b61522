#include "controls/CZyCombobox.h"

#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

const CZyCombobox::ColorProperty CZyCombobox::kColorProperties[13] = {
    {"border-color", &Colors::borderColor, COLOR_WINDOW},
    {"border-disabled", &Colors::borderDisabled, COLOR_3DDKSHADOW},
    {"background-enabled", &Colors::backgroundEnabled, COLOR_WINDOW},
    {"background-selected", &Colors::backgroundSelected, COLOR_HIGHLIGHT},
    {"text-enabled", &Colors::textEnabled, COLOR_HIGHLIGHTTEXT},
    {"text-disabled", &Colors::textDisabled, COLOR_GRAYTEXT},
    {"list-normal", &Colors::listNormal, COLOR_WINDOW},
    {"list-selected", &Colors::listSelected, COLOR_HIGHLIGHT},
    {"list-selected-disabled", &Colors::listSelectedDisabled, COLOR_HIGHLIGHT},
    {"list-background", &Colors::listBackground, COLOR_WINDOW},
    {"list-text-enabled", &Colors::listTextEnabled, COLOR_WINDOWTEXT},
    {"list-text-disabled", &Colors::listTextDisabled, COLOR_GRAYTEXT},
    {"list-text-hilight", &Colors::listTextHilight, COLOR_HIGHLIGHTTEXT},
};

CZyCombobox::CZyCombobox()
{
    styleSelector = "combobox";
    for (const ColorProperty& p : kColorProperties)
        colors.*p.member = GetSysColor(p.systemColor);
}

CZyCombobox::~CZyCombobox() = default;

int CZyCombobox::preCreateControl()
{
    CZyWidget::preCreateControl();

    downList = Get(std::string("downlist"), true);
    dataList = ZyProps::Text(*this, "data");
    style = ZyProps::Text(*this, "style");
    for (const ColorProperty& p : kColorProperties)
        ZyProps::ColorIfNotEmpty(*this, p.name, colors.*p.member);
    if (ZyProps::IsFalse(*this, "border"))
        border = false;
    ZyProps::NumberIfNotEmpty(*this, "leftmargin", leftMargin);
    ZyProps::NumberIfNotEmpty(*this, "topmargin", topMargin);
    return 0;
}

bool CZyCombobox::HasStyleToken(const std::string& token) const
{
    size_t start = 0;
    while (start <= style.size()) {
        size_t end = style.find('|', start);
        if (end == std::string::npos)
            end = style.size();
        if (style.compare(start, end - start, token) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool CZyCombobox::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    const DWORD kind = HasStyleToken("simple") ? kDropDown : kDropDownList;
    return Create(WS_CHILD | WS_VISIBLE | kind, rect, parentWindow, id) != FALSE;
}

int CZyCombobox::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Combobox, {});
}
