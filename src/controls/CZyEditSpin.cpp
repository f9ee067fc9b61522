/*
 * Configures a number field with arrows from document properties and passes the values it is
 * offered to a script. preCreateControl settles the range and step, so they are in place when
 * CreateNative makes the window and sets the start value. The looks live in two parts, the inner
 * field and the arrows, and LoadSkin refreshes both before it repaints.
 */
#include "controls/CZyEditSpin.h"

#include "style/CAutoFont.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

CZyEditSpin::CZyEditSpin()
{
    styleSelector = "editspin";
}

CZyEditSpin::~CZyEditSpin() = default;

int CZyEditSpin::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    // Both limits start from the current ones, so a document giving just one is checked against
    // the other's default. With min 10 and max 5 the test 10 <= 5 fails and neither is taken; min
    // and max both 5 pass.
    int lo = minimum, hi = maximum;
    if (find_Properties("min"))
        lo = ZyProps::Number(*this, "min");
    if (find_Properties("max"))
        hi = ZyProps::Number(*this, "max");
    // A range with nothing in it keeps the defaults.
    if (lo <= hi) {
        minimum = lo;
        maximum = hi;
    }
    if (find_Properties("step"))
        step = ZyProps::Number(*this, "step");
    return 0;
}

bool CZyEditSpin::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    if (!Create(WS_CHILD | WS_VISIBLE | kArrows | kNotifyWhileQuiet, rect, parentWindow, id))
        return false;
    ZyProps::ColorIfPresent(*this, "font-color", field.textColor);
    ZyProps::ColorIfPresent(*this, "border-color", field.borderColor);
    COLORREF background = field.backgroundColor;
    ZyProps::ColorIfPresent(*this, "background-color", background);
    field.SetBackgroundColor(background);
    field.font = ZyProps::PrepareFont(*this);
    if (field.font)
        field.SetFont(field.font.get(), FALSE);
    field.readOnly = ZyProps::IsTrue(*this, "readonly");
    field.SetReadOnly(field.readOnly ? TRUE : FALSE);
    // Only a field that may show its balloon makes one.
    field.tipEnabled = ZyProps::IsTrue(*this, "showtip");
    if (field.tipEnabled)
        field.SetTip(ZyProps::Text(*this, "tiptext"), ZyProps::Text(*this, "tiptitle"));
    const int start = ZyProps::Number(*this, "value");
    // A refused start value fails the whole creation.
    if (!SetValue(start))
        return false;
    // Copied after the start value: setting it calls no script.
    changeFunction = ZyProps::Text(*this, "onchange");
    return true;
}

void CZyEditSpin::OnValueOffered(int candidate)
{
    // The handler may delete this spin edit: nothing of it is touched after.
    const std::string function = changeFunction;
    // The name is passed from the local copy because changeFunction goes away with the spin edit.
    ZyScriptEvent::EditSpinChange.Fire(function, candidate);
}

int CZyEditSpin::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    CZyWidget::LoadSkin(reloadSkinImages, skinnedDraw);
    arrows.upImage.Destroy();
    arrows.downImage.Destroy();
    // "scroll-up" decides for both strips; without it, or without reloadSkinImages, both stay
    // empty.
    if (reloadSkinImages && find_Properties("scroll-up")) {
        ZyControl::LoadSkinImage(*this, "scroll-up", arrows.upImage);
        ZyControl::LoadSkinImage(*this, "scroll-down", arrows.downImage);
    }
    ZyProps::SkinColor(*this, "border-color", field.borderColor);
    COLORREF background = field.backgroundColor;
    if (ZyProps::SkinColor(*this, "background-color", background))
        field.SetBackgroundColor(background);
    ZyProps::SkinColor(*this, "font-color", field.textColor);
    // The arrows may have no window yet when a skin is loaded before creation.
    if (arrows.GetSafeHwnd())
        arrows.Invalidate(FALSE);
    field.Repaint();
    Repaint();
    return 0;
}

int CZyEditSpin::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::EditSpin, {});
}
