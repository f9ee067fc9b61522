#pragma once
// Static text that opens a link or calls a script when clicked.

#include "xul/CZyWidget.h"

class CZyHyperLink : public CZyWidget {
public:
    CZyHyperLink();
    ~CZyHyperLink() override;

    int preCreateControl() override;
};
