/*
 * Carries the push button from document properties to script click. The properties are copied into
 * members before a window exists, the window is created from those members, and loading the skin
 * then decides between the owner-drawn picture strip and the system look. The caption and image
 * setters write the property bag first, so a later language or skin reload reads the new value
 * again. A click arrives as a notification reflected from the parent and ends in the script
 * function named by clickFunction.
 */
#include "controls/CZyButton.h"

#include "platform/controls/CToolTipCtrl.h"
#include "platform/gfx/CDC.h"
#include "style/CAutoFont.h"
#include "window/CZyTools.h"
#include "window/CZyWindow.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

namespace {
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;  // 0x54000000, a plain push button
}  // namespace

CZyButton::CZyButton() { styleSelector = "button"; }

CZyButton::~CZyButton()
{
    // The script engine holds the address of this member, so the root has to go before the member
    // does. The flag pairs the removal with an AddRoot that really happened.
    if (scriptObjectRooted && g_ScriptLink)
        g_ScriptLink->RemoveRoot(&scriptObject);
}

int CZyButton::preCreateControl()
{
    CZyWidget::preCreateControl();

    textPosX = ZyProps::Number(*this, "textposx");
    textPosY = ZyProps::Number(*this, "textposy");
    textPosGiven = find_Properties("textposx");
    font = ZyProps::PrepareFont(*this);
    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    drawWidth = width;
    drawHeight = height;
    caption = ZyProps::Text(*this, "label");
    tooltipText = ZyProps::Text(*this, "tooltip-text");
    clickFunction = ZyProps::Text(*this, "onclick");
    return 0;
}

bool CZyButton::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    if (!Create(caption.c_str(), kButtonStyle, rect, parentWindow, id))
        return false;
    // The system look draws the caption in the button's own font too.
    if (font)
        SetFont(font.get(), FALSE);
    return true;
}

void CZyButton::OnLayoutMoved()
{
    drawWidth = width;
    drawHeight = height;
    // The tooltip stores the tool's rectangle instead of following the window, so a resized button
    // has to hand it over again.
    if (tooltip && tooltip->GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        tooltip->SetToolRect(this, 1, &client);
    }
}

int CZyButton::LoadSkin(bool reloadSkinImages, bool skinnedDraw)
{
    // Stays false without a reload. With skinnedDraw, a reload therefore needs an "image" property
    // for owner drawing, while a call without a reload turns it on regardless.
    const bool hasImage = reloadSkinImages && find_Properties("image");
    // Owner-drawn only with a skin picture to draw; one style change says so.
    if (HasWindow()) {
        if (skinnedDraw && (hasImage || !reloadSkinImages))
            ModifyStyle(0, BS_OWNERDRAW);
        else
            ModifyStyle(BS_OWNERDRAW, 0);
    }
    stateImage.Destroy();
    if (reloadSkinImages) {
        if (hasImage) {
            ZyControl::LoadSkinImage(*this, "image", stateImage);
            imageWidth = static_cast<int>(stateImage.GetWidth());
            imageHeight = static_cast<int>(stateImage.GetHeight());
            // A picture that did not load has no size to take.
            if (stateImage.IsValid() && Get(std::string("sizetoimage"), false) == "true") {
                Put("width", "100");
                Put("height", "25");
                // The strip stacks four states, so a picture of 80 x 120 gives a button of 80 x
                // 30.
                width = imageWidth;
                height = imageHeight / 4;
                drawWidth = width;
                drawHeight = height;
            }
        }
    }
    Repaint();
    return 0;
}

int CZyButton::RefreshLanguage()
{
    caption = ZyProps::Text(*this, "label");
    tooltipText = ZyProps::Text(*this, "tooltip-text");
    if (tooltipText.empty())
        tooltipText = caption;
    if (HasWindow())
        SetWindowText(caption.c_str());
    SetTooltip(tooltipText, true);
    Repaint();
    return 0;
}

void CZyButton::SetText(const std::string& text)
{
    Put("label", text);
    caption = Get(std::string("label"), false);
    if (HasWindow())
        SetWindowText(caption.c_str());
    Repaint();
}

void CZyButton::SetTipText(const std::string& text)
{
    Put("tool-tip", text);
    SetTooltip(Get(std::string("tool-tip"), false), true);
    Repaint();
}

void CZyButton::SetImage(const std::string& file)
{
    Put("image", file);
    LoadSkin(true, true);
}

CPoint CZyButton::MenuPoint() const { return CPoint(left + 2, top + height + 2); }

bool CZyButton::PopWindow(CZyWindow& target)
{
    CWnd* container = ZyControl::ParentWindow(*this);
    if (!container || !::IsWindow(container->GetSafeHwnd()) || !::IsWindow(target.GetSafeHwnd()))
        return false;
    const int w = target.width, h = target.height;
    CRect rect(left, top + height + 2, left + w, top + height + 2 + h);
    container->ClientToScreen(&rect);
    if (CZyTools::NeedAdjustPos(rect) == 4) {
        // The first rectangle is in screen coordinates by now, so this one starts again from
        // client coordinates. With top 500, height 25 and a target 200 high, below would be 527 to
        // 727 and above is 298 to 498.
        rect = CRect(left, top - h - 2, left + w, top - 2);
        container->ClientToScreen(&rect);
    }
    CZyTools::AdjustPos(rect);
    target.MoveWindow(&rect, TRUE);
    target.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOMOVE | SWP_SHOWWINDOW);
    return true;
}

CDC* CZyButton::BackgroundSource(POINT& origin)
{
    if (!parent)
        return nullptr;
    origin = POINT{left, top};
    return static_cast<CDC*>(parent->getBackDC());
}

CWnd* CZyButton::HoverActivationWindow() { return containWindow; }

BOOL CZyButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // An empty function name fires nothing, but the click still counts as handled and does not
    // reach the base class.
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (result)
            *result = 0;
        // The handler may delete this button: nothing of it is touched after.
        const std::string function = clickFunction;
        if (!function.empty())
            ZyScriptEvent::ButtonClick.Fire(function);
        return TRUE;
    }
    return CZyControl<CHoverButtonEx>::OnChildNotify(msg, wParam, lParam, result);
}

int CZyButton::CreateScriptObject()
{
    ZyScriptBinding::Bind(this, ZyScriptClass::Button, {});
    // A button keeps its object alive itself, for as long as it lives.
    if (scriptObject && !scriptObjectRooted && g_ScriptLink) {
        // The flag keeps a second call from adding the same address twice, and tells the
        // destructor to remove it.
        g_ScriptLink->AddRoot(&scriptObject);
        scriptObjectRooted = true;
    }
    return 0;
}
