#pragma once
// Multi-column report list whose columns are its column children, with a
// custom-drawn header, fixed row heights and a message when it is empty.

#include "controls/CXListCtrl.h"
#include "controls/CZyControl.h"

class CZyListCtrl : public CZyControl<CXListCtrl> {
public:
    CZyListCtrl();
    ~CZyListCtrl() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
