#pragma once
// Embedded HTML view showing an address, or a page made from a template file in
// which the value-map children's placeholders are replaced.

#include <map>
#include <string>

#include "controls/CZyControl.h"
#include "controls/ZyWebPage.h"
#include "platform/controls/CWebBrowser2.h"

class CZyWebWnd : public CZyControl<CWnd> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyWebWnd();
    ~CZyWebWnd() override;

    int preCreateControl() override;
    int CreateControl() override;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int CreateScriptObject() override;

    // Placeholder to replacement, in byte-wise key order.
    ZyWebPage::ValueMap valueMap;
    // The address the view was sent to (the page file for a template).
    std::string address;
    CWebBrowser2 browser;

    // The generated page (empty without a template).
    const ZyWebPage& Page() const { return page; }

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    void OnLayoutMoved() override;

private:
    void FillValueMap();

    ZyWebPage page;
};
