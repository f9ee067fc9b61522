/*
 * Shows a picture file in a child window that takes the picture's size. preCreateControl stores
 * the file name, and CreateControl loads it once the window exists.
 */
#include "controls/CZyGif.h"

#include "controls/ZyControl.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {
constexpr DWORD kPictureStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;  // 0x54000000
}  // namespace

CZyGif::CZyGif() = default;

CZyGif::~CZyGif() = default;

int CZyGif::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    imageFile = ZyProps::Text(*this, "image");
    return 0;
}

bool CZyGif::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    return Create("", kPictureStyle, rect, parentWindow, id) != FALSE;
}

int CZyGif::CreateControl()
{
    CZyControl<CPictureEx>::CreateControl();
    if (HasWindow() && !imageFile.empty())
        LoadGif(imageFile);
    return 0;
}

int CZyGif::LoadSkin(bool, bool)
{
    Repaint(false);
    return 0;
}

bool CZyGif::LoadGif(const std::string& path)
{
    // A failed load leaves the size alone. A picture of 64 by 48 sets width 64 and height 48, and
    // DoLayout then applies them to the window.
    if (!Load(ZyControl::AppFile(path)))
        return false;
    width = picture.Width();
    height = picture.Height();
    DoLayout();
    return true;
}

int CZyGif::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Gif, {});
}
