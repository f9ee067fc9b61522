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
    // Moves the window when the layout moved it, and always takes its
    // rectangle out of what the containing window repaints.
    int DoLayout() override;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;

    void OnItemClick(int row) override;
    void OnColumnClick(int column) override;
    void OnRightClick(int x, int y, UINT flags) override;
    void OnDropFile(const std::string& path) override;

private:
    void ReadHeaderLooks();
};
