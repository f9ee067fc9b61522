#pragma once
// A bar of drop-down menus inside a window: one flat button per menu child.

#include "controls/CMenuBarXP.h"
#include "controls/CZyControl.h"

class CZyMenuBar : public CZyControl<CMenuBarXP> {
public:
    static constexpr int kDefaultHeight = 20;

    CZyMenuBar();
    ~CZyMenuBar() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
