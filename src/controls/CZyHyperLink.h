#pragma once
// Coloured text that opens its URL when clicked; link, hover and visited
// colours. Its window is fitted to the text inside the laid-out rectangle;
// the widget keeps the laid-out geometry.

#include <string>

#include "controls/CHyperLink.h"
#include "controls/CZyControl.h"

class CZyHyperLink : public CZyControl<CHyperLink> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyHyperLink();
    ~CZyHyperLink() override;

    int preCreateControl() override;
    using CZyWidget::LoadSkin;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    // "text" again, refitted and repainted.
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // What the script methods do: the property stored, the window refitted.
    void SetLink(const std::string& newUrl);
    void SetText(const std::string& newText);

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    void OnLayoutMoved() override;
    CDC* BackgroundSource(POINT& origin) override;
};
