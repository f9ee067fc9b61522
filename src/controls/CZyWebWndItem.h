#pragma once
// A value map of a web window: "value" is the placeholder, "mapvalue" its
// replacement, "type" "link" makes it a hyperlink. Never prepared: its
// attributes are read by the web window.

#include "xul/CZyWidget.h"

class CZyWebWndItem : public CZyWidget {
public:
    CZyWebWndItem();
    ~CZyWebWndItem() override;
};
