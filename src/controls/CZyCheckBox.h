#pragma once
// Two-state box with a caption, drawn from a skin image (left half unchecked,
// right half checked) or as a drawn box. Inside a group, radio children are in
// group mode: a click goes to the group instead of toggling the box.

#include "controls/CColorCheck.h"
#include "controls/CZyControl.h"
#include "style/ZyLazyFont.h"

class CZyCheckBox : public CZyControl<CColorCheck> {
public:
    static constexpr int kDefaultWidth = 16;
    static constexpr int kDefaultHeight = 16;

    CZyCheckBox();
    ~CZyCheckBox() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    ZyLazyFont font;
    int drawWidth = 0;
    int drawHeight = 0;
    bool initialCheck = false;  // "checked" from the document
    // Set by the group builder for radio children: clicks go to the group.
    bool groupMode = false;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
