#pragma once
// The progress bar of a document ("progress"): horizontal or vertical, a
// position from 0 to 100 drawn from skin images or as a shaded bar, with an
// optional percentage text and caption.

#include <string>

#include "controls/CMacProgressCtrl.h"
#include "controls/CZyControl.h"

class CZyProgress : public CZyControl<CMacProgressCtrl> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyProgress();
    ~CZyProgress() override;

    int preCreateControl() override;
    using CZyWidget::LoadSkin;
    // Discards the three pictures; with reloadSkinImages loads each one named.
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // What the script methods do.
    void SetPosition(int pos);
    int Position() const;  // 0 without window
    void SetText(const std::string& text);
    void SetTextAlign(const std::string& align);
    void SetProgressShow(bool show);
    void SetBackgroundImage(const std::string& file);
    void SetDecorateImage(int pos, const std::string& file);
    void AddForeImage(int from, int to, const std::string& file);
    void ClearForeImages();

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    void OnLayoutMoved() override;
    CDC* BackgroundSource(POINT& origin) override;

private:
    // Without "border": no static edge, a window region of the client area
    // and the widget sized to it.
    void RemoveEdge();
};
