#pragma once
// Coloured text that opens its URL when clicked; link, hover and visited colours.

#include "controls/CHyperLink.h"
#include "controls/CZyControl.h"

class CZyHyperLink : public CZyControl<CHyperLink> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyHyperLink();
    ~CZyHyperLink() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
