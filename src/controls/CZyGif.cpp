#include "controls/CZyGif.h"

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

int CZyGif::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Gif, {});
}
