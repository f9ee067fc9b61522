#include "controls/CZyListCtrl_ImageView.h"

#include "window/CZyTools.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

namespace {

struct Ending {
    const char* ending;
    int format;
};

// wbmp comes before bmp so that a .wbmp file is not read as a bitmap.
const Ending kEndings[] = {
    {"wbmp", 9}, {"bmp", 1}, {"gif", 2}, {"jpg", 3}, {"jpeg", 3}, {"png", 4}, {"ico", 5},
    {"tif", 6},  {"tiff", 6}, {"tga", 7}, {"pcx", 8}, {"wmf", 10}, {"emf", 10}, {"j2k", 11},
    {"jp2", 11}, {"j2c", 12}, {"jpc", 12}, {"pgx", 13}, {"pnm", 14}, {"pgm", 14}, {"ppm", 14},
    {"ras", 15},
};

constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | CThumbnailList::kSingleSelection |
                             CThumbnailList::kShowSelectionAlways;  // 0x5402000C with the icon layout

}  // namespace

CZyListCtrl_ImageView::CZyListCtrl_ImageView()
{
    styleSelector = "imageview";
}

CZyListCtrl_ImageView::~CZyListCtrl_ImageView() = default;

int CZyListCtrl_ImageView::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    if (find_Properties("dir"))
        directory = ZyProps::Text(*this, "dir");
    if (find_Properties("style"))
        viewStyle = ZyProps::Text(*this, "style");
    ZyProps::NumberIfNotEmpty(*this, "imageWidth", thumbnailWidth);
    ZyProps::NumberIfNotEmpty(*this, "imageHeight", thumbnailHeight);
    translateCaptions = ZyProps::IsTrue(*this, "multilang_comment");
    ZyProps::ColorIfNotEmpty(*this, "background-color", backgroundColor);
    return 0;
}

int CZyListCtrl_ImageView::ImageFormatOf(const std::string& fileName)
{
    std::string lower = fileName;
    CZyTools::LowCase(lower);
    for (const Ending& e : kEndings) {
        std::string ending = e.ending;
        if (lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
            return e.format;
    }
    return 0;
}

bool CZyListCtrl_ImageView::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    const DWORD layout = viewStyle == "list" ? kListLayout : kIconLayout;
    const DWORD exStyle = ZyProps::IsTrue(*this, "border") ? WS_EX_CLIENTEDGE : 0;
    return CreateEx(exStyle, kViewStyle | layout, rect, parentWindow, id) != FALSE;
}

int CZyListCtrl_ImageView::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::ListCtrlImageView, {});
}
