#pragma once
// The pictures of one directory as a grid of thumbnails with captions; the
// directory is read and the thumbnails made on a worker thread.

#include <string>

#include "controls/CThumbnailList.h"
#include "controls/CZyControl.h"

class CZyListCtrl_ImageView : public CZyControl<CThumbnailList> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyListCtrl_ImageView();
    ~CZyListCtrl_ImageView() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // The image format code for a file name by its ending, 0 when the name is
    // not a picture.
    static int ImageFormatOf(const std::string& fileName);

    std::string directory = "NULL";  // "NULL": no directory
    std::string viewStyle = "icon";
    int thumbnailWidth = 100;
    int thumbnailHeight = 100;
    bool translateCaptions = false;
    COLORREF backgroundColor = 0xFFFFFF;
    bool loading = false;
    bool stopRequest = false;
    int lastClickedItem = -1;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
