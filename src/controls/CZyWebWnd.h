#pragma once
// Embedded HTML view showing an address, or a page made from a template file in
// which the value-map children's placeholders are replaced.

#include <map>
#include <string>

#include "controls/CZyControl.h"

class CZyWebWnd : public CZyControl<CWnd> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyWebWnd();
    ~CZyWebWnd() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    // Placeholder to replacement, in byte-wise key order.
    std::map<std::string, std::string> valueMap;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
