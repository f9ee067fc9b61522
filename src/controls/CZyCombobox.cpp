/*
 * Fills a drop-down field from comma-separated document lists and keeps its colours and pictures
 * in step with the skin. Tables of property names and member pointers drive the loops, so one
 * entry serves reading, loading and clearing alike. Colours are laid down in layers: system
 * colours in the constructor, then the document's values, then the skin's, and a layer without a
 * value leaves the earlier one. A choice by the user ends in OnUserChange, which calls the script
 * function.
 */
#include "controls/CZyCombobox.h"

#include <cstdlib>

#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"
#include "style/UCss.h"
#include "style/UStyleHints.h"
#include "style/ZyStyleValues.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

const CZyCombobox::ColorProperty CZyCombobox::kColorProperties[13] = {
    {"border-color", &Colors::borderColor, COLOR_WINDOW},
    {"border-disabled", &Colors::borderDisabled, COLOR_3DDKSHADOW},
    {"background-enabled", &Colors::backgroundEnabled, COLOR_WINDOW},
    {"background-selected", &Colors::backgroundSelected, COLOR_HIGHLIGHT},
    // Window text: the highlight text colour would be white on the white face.
    {"text-enabled", &Colors::textEnabled, COLOR_WINDOWTEXT},
    {"text-disabled", &Colors::textDisabled, COLOR_GRAYTEXT},
    {"list-normal", &Colors::listNormal, COLOR_WINDOW},
    {"list-selected", &Colors::listSelected, COLOR_HIGHLIGHT},
    {"list-selected-disabled", &Colors::listSelectedDisabled, COLOR_HIGHLIGHT},
    {"list-background", &Colors::listBackground, COLOR_WINDOW},
    {"list-text-enabled", &Colors::listTextEnabled, COLOR_WINDOWTEXT},
    {"list-text-disabled", &Colors::listTextDisabled, COLOR_GRAYTEXT},
    {"list-text-hilight", &Colors::listTextHilight, COLOR_HIGHLIGHTTEXT},
};

namespace {

const CZyCombobox::PictureProperty kPictures[] = {
    {"image", &CAdvComboBox::buttonImage},
    {"background-image", &CAdvComboBox::backgroundImage},
    {"grip", &CAdvComboBox::gripImage},
};
// Matched by index with scrollImages, so the order of the names decides which picture goes where.
const char* const kScrollPictureNames[CAdvComboBox::kScrollPictures] = {"scroll-up", "scroll-down", "scroll-track",
                                                                        "scroll-background"};

// The pieces of a comma-separated list; an empty list has none.
std::vector<std::string> SplitCommas(const std::string& list)
{
    // Empty pieces are kept, so that texts and data stay aligned by position: "a,,b" gives "a", ""
    // and "b", and "a," gives "a" and "".
    std::vector<std::string> pieces;
    if (list.empty())
        return pieces;
    size_t start = 0;
    while (true) {
        size_t end = list.find(',', start);
        pieces.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return pieces;
}

}  // namespace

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
    // Only a false value is acted on; without the property the border keeps its default.
    if (ZyProps::IsFalse(*this, "border"))
        border = false;
    ZyProps::NumberIfNotEmpty(*this, "leftmargin", leftMargin);
    ZyProps::NumberIfNotEmpty(*this, "topmargin", topMargin);
    return 0;
}

bool CZyCombobox::HasStyleToken(const std::string& token) const
{
    // Compares whole pieces, so "flat" is not found in "flatter". For "simple|flat" the pieces
    // start at 0 and 7; start then becomes 12, past the size of 11, and the loop ends.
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

std::string CZyCombobox::Translate(const std::string& text)
{
    // Only the first character of the prefix is compared; text that does not start with it, or
    // comes while no language is loaded, is shown as it stands.
    if (!text.empty() && !languagePrefix.empty() && text[0] == languagePrefix[0] && g_Language)
        return g_Language->GetString(text);
    return text;
}

bool CZyCombobox::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    const DWORD kind = HasStyleToken("simple") ? kDropDown : kDropDownList;
    flat = HasStyleToken("flat");
    if (!Create(WS_CHILD | WS_VISIBLE | kind, rect, parentWindow, id))
        return false;
    items.clear();
    for (const std::string& text : SplitCommas(downList))
        AddItem(text);
    const std::vector<std::string> data = SplitCommas(dataList);
    // Surplus data strings are dropped and items without one keep the data AddItem gave them: with
    // "a,b,c" and "1,2" the third item gets none from the list.
    for (size_t i = 0; i < data.size() && i < items.size(); ++i)
        items[i].data = data[i];
    // Has to follow the filling, since the index refers to the items just added. Text that is not
    // a number counts as 0.
    if (find_Properties("index"))
        SetSelection(std::atoi(Get(std::string("index"), false).c_str()));
    return true;
}

void CZyCombobox::TakeSkinColours()
{
    if (!g_SkinCss || styleSelector.empty() || !g_SkinCss->find_Properties(styleSelector))
        return;
    UStyleHints* hints = g_SkinCss->getStyleHints(styleSelector);
    if (!hints)
        return;
    for (const ColorProperty& p : kColorProperties) {
        const std::string& value = hints->getStyle(p.name);
        if (!value.empty())
            colors.*p.member = sarvo::ColorStrToRGB(value);
    }
}

int CZyCombobox::LoadSkin(bool reloadSkinImages, bool)
{
    // Everything is cleared first, so a picture the document does not name, or a call without a
    // reload, leaves no old picture behind.
    for (const PictureProperty& p : kPictures)
        (this->*p.image).Destroy();
    for (CxImage& image : scrollImages)
        image.Destroy();
    if (reloadSkinImages) {
        for (const PictureProperty& p : kPictures)
            if (find_Properties(p.name))
                ZyControl::LoadSkinImage(*this, p.name, this->*p.image);
        for (int i = 0; i < kScrollPictures; ++i)
            if (find_Properties(kScrollPictureNames[i]))
                ZyControl::LoadSkinImage(*this, kScrollPictureNames[i], scrollImages[i]);
    }
    // Colours are taken on each call, with or without a reload of the pictures, and before
    // ColoursChanged so that it sees the new ones.
    TakeSkinColours();
    ColoursChanged();
    Repaint(false);
    return 0;
}

int CZyCombobox::RefreshLanguage()
{
    // Before the base class, whose repaint then shows the new texts.
    RetranslateItems();
    return CZyControl<CAdvComboBox>::RefreshLanguage();
}

bool CZyCombobox::SetCurSelByData(const std::string& data)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].data == data)
            return SetSelection(static_cast<int>(i));
    return false;
}

std::string CZyCombobox::GetData(int index) const
{
    return index >= 0 && index < ItemCount() ? items[static_cast<size_t>(index)].data : std::string();
}

void CZyCombobox::SetText(const std::string& text)
{
    SetFieldText(text);
    Repaint(false);
}

CDC* CZyCombobox::BackgroundSource(POINT& origin) { return ZyControl::BackgroundUnder(*this, m_hWnd, origin); }

void CZyCombobox::OnUserChange(int index, const std::string& field, const std::string& item)
{
    // Read at the event; the handler may delete this combo: nothing of it is touched after.
    const std::string function = ZyProps::Text(*this, "onchange");
    // The member would vanish with the combo, so the call gets the local copy.
    changeFunction = function;
    ZyScriptEvent::ComboChange.Fire(function, index, field, item);
}

int CZyCombobox::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Combobox, {});
}
