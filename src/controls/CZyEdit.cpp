/*
 * Reads a text field's look and limits from its document properties, then builds a native one-line
 * edit from them. preCreateControl must run first, since CreateNative uses the font, border and
 * read-only state it stored. Until the window exists the "text" property holds the content;
 * afterwards the window does, and GetText and SetText switch between the two. LoadSkin and layout
 * moves both place the text again, and edits come back through OnChildNotify, which calls the
 * script.
 */
#include "controls/CZyEdit.h"

#include "platform/gfx/CDC.h"
#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

namespace {
// A tab stop, so that Tab reaches it in creation order.
constexpr DWORD kSingleLineStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;  // 0x50010080
}  // namespace

CZyEdit::CZyEdit()
{
    styleSelector = "edit";
    topMargin = 2;
}

CZyEdit::~CZyEdit() = default;

int CZyEdit::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    font = ZyProps::PrepareFont(*this);
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    ZyProps::ColorIfPresent(*this, "border-color", borderColor);
    // Starts from the current colour, so a document without the property hands the setter the
    // value it already had.
    COLORREF background = backgroundColor;
    ZyProps::ColorIfPresent(*this, "background-color", background);
    SetBackgroundColor(background);
    readOnly = ZyProps::IsTrue(*this, "readonly");
    transparent = ZyProps::IsTrue(*this, "transparent");
    // The border is on unless switched off, while the two flags above are off unless switched on.
    border = !ZyProps::IsFalse(*this, "border");
    return 0;
}

bool CZyEdit::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    // Shown or hidden by the widget once made, like every control. The text
    // comes with the window: setting it afterwards would notify and repaint.
    sarvo::RegisterControlClasses();
    const std::string text = ZyProps::Text(*this, "text");
    // Clearing WS_VISIBLE turns the style 0x50010080 into 0x40010080.
    if (!CreateEx(border ? WS_EX_STATICEDGE : 0, WC_EDIT, text.c_str(), kSingleLineStyle & ~WS_VISIBLE, rect,
                  parentWindow, id))
        return false;
    if (font)
        SetFont(font.get(), FALSE);
    ZyProps::NumberIfNotEmpty(*this, "leftmargin", leftMargin);
    ZyProps::NumberIfNotEmpty(*this, "rightmargin", rightMargin);
    ZyProps::NumberIfNotEmpty(*this, "topmargin", topMargin);
    ZyProps::NumberIfNotEmpty(*this, "bottommargin", bottomMargin);
    // Negative margins count as 0 for the control only: a "leftmargin" of -3 stays -3 in the
    // field.
    SetMargins(static_cast<UINT>(std::max(0, leftMargin)), static_cast<UINT>(std::max(0, rightMargin)));
    maxChars = std::max(0, ZyProps::Number(*this, "maxchar"));
    if (maxChars > 0)
        LimitText(maxChars);
    SetReadOnly(readOnly ? TRUE : FALSE);
    if (find_Properties("image"))
        ZyControl::LoadSkinImage(*this, "image", image);
    return true;
}

void CZyEdit::OnLayoutMoved() { PlaceText(); }

int CZyEdit::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    CZyWidget::LoadSkin(reloadSkinImages, skinnedDraw);
    // The old picture goes in either case, so a call without reloadSkinImages leaves the field
    // with none.
    image.Destroy();
    if (reloadSkinImages && find_Properties("image"))
        ZyControl::LoadSkinImage(*this, "image", image);
    ZyProps::SkinColor(*this, "border-color", borderColor);
    COLORREF background = backgroundColor;
    if (ZyProps::SkinColor(*this, "background-color", background))
        SetBackgroundColor(background);
    ZyProps::SkinColor(*this, "font-color", textColor);
    PlaceText();
    CReadOnlyEdit::Repaint();
    return 0;
}

int CZyEdit::RefreshLanguage()
{
    CZyWidget::RefreshLanguage();
    CReadOnlyEdit::Repaint();
    return 0;
}

std::string CZyEdit::GetText() const
{
    if (!HasWindow())
        return ZyProps::Text(const_cast<CZyEdit&>(*this), "text");
    CString text;
    GetWindowText(text);
    return std::string(text);
}

std::string CZyEdit::SetText(const std::string& text)
{
    std::string previous = GetText();
    // A live window notifies about the new text, so "onchange" can run inside this call; nothing
    // but the local copy is used after it.
    if (HasWindow())
        SetWindowText(text.c_str());
    else
        Put("text", text);
    return previous;
}

CDC* CZyEdit::BackgroundSource(POINT& origin)
{
    if (!parent)
        return nullptr;
    origin = POINT{left, top};
    return static_cast<CDC*>(parent->getBackDC());
}

BOOL CZyEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // EN_UPDATE ends here even with no handler set, so the base class does not see it.
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) {
        if (result)
            *result = 0;
        const std::string function = ZyProps::Text(*this, "onchange");
        if (scriptObject && !function.empty()) {
            // The handler may delete this edit: nothing of it is touched after.
            ZyScriptEvent::EditChange.Fire(function, GetText());
        }
        return TRUE;
    }
    return CZyControl<CReadOnlyEdit>::OnChildNotify(msg, wParam, lParam, result);
}

int CZyEdit::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Edit, {});
}
