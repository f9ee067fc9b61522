/*
 * Turns document properties into a two-state box and a press into a script call. The "checked"
 * property waits in initialCheck until the window exists, and from then on checkState holds the
 * state. A press takes one of two paths: in group mode it only informs the parent window,
 * otherwise it flips the state and calls the "onclick" function with it.
 */
#include "controls/CZyCheckBox.h"

#include "platform/gfx/CDC.h"
#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

namespace {
constexpr DWORD kCheckStyle = WS_CHILD | WS_VISIBLE;  // 0x50000000; the skin decides how it is drawn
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
    drawWidth = width;
    drawHeight = height;
    ZyProps::ColorIfPresent(*this, "font-color", textColor);
    font = ZyProps::PrepareFont(*this);
    caption = ZyProps::Text(*this, "label");
    initialCheck = ZyProps::IsTrue(*this, "checked");
    return 0;
}

bool CZyCheckBox::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    if (!Create(caption.c_str(), kCheckStyle, rect, parentWindow, id))
        return false;
    // The system look draws the caption in the box's own font too.
    if (font)
        SetFont(font.get(), FALSE);
    SetCheckState(initialCheck ? 1 : 0);
    return true;
}

void CZyCheckBox::OnLayoutMoved()
{
    drawWidth = width;
    drawHeight = height;
}

int CZyCheckBox::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    // groupMode is passed on so that the system look can be a radio button instead of a check box,
    // so it has to be set before the skin loads.
    if (skinnedDraw)
        UseOwnerDraw();
    else
        UseSystemLook(groupMode);
    checkImage.Destroy();
    if (reloadSkinImages)
        ZyControl::LoadSkinImage(*this, "image", checkImage);
    Repaint();
    return 0;
}

int CZyCheckBox::RefreshLanguage()
{
    caption = ZyProps::Text(*this, "label");
    if (HasWindow())
        SetWindowText(caption.c_str());
    return CZyControl<CColorCheck>::RefreshLanguage();
}

CDC* CZyCheckBox::BackgroundSource(POINT& origin)
{
    if (!parent)
        return nullptr;
    origin = POINT{left, top};
    return static_cast<CDC*>(parent->getBackDC());
}

void CZyCheckBox::OnPressed()
{
    if (groupMode) {
        // The group decides; it may change or destroy this box.
        if (HWND group = ::GetParent(m_hWnd))
            ::SendMessage(group, kGroupNotify, static_cast<WPARAM>(id), 0);
        return;
    }
    SetCheckState(checkState ? 0 : 1);
    // Paints the new state now, as the script handler may run long or delete the box before a
    // queued paint comes.
    UpdateWindow();
    FireClick();
}

void CZyCheckBox::FireClick()
{
    // Looked up at each click, so a changed property takes effect without rebuilding the box.
    const std::string function = ZyProps::Text(*this, "onclick");
    ZyScriptEvent::CheckBoxClick.Fire(function, checkState);
}

int CZyCheckBox::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::CheckBox, {});
}
