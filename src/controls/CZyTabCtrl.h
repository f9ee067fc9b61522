#pragma once
// Tab control: a strip of tabs above a page area, one tab per page child;
// selecting a tab shows its page and hides the others.

#include "controls/CSkinTabCtrl.h"
#include "controls/CZyControl.h"

class CZyTabCtrl : public CZyControl<CSkinTabCtrl> {
public:
    CZyTabCtrl();
    ~CZyTabCtrl() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    COLORREF backgroundColor = 0;
    bool transparent = false;
    bool skinned = false;
    int tabImageWidth = 0;
    int tabImageHeight = 0;
    RECT lastRect{};

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
