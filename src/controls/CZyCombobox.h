#pragma once
// Combo box: an edit or label with a drop-down list.

#include "xul/CZyWidget.h"

class CZyCombobox : public CZyWidget {
public:
    CZyCombobox();
    ~CZyCombobox() override;

    int preCreateControl() override;
};
