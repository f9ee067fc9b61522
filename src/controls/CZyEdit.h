#pragma once
// Single- or multi-line skinned edit field.

#include "xul/CZyWidget.h"

class CZyEdit : public CZyWidget {
public:
    CZyEdit();
    ~CZyEdit() override;

    int preCreateControl() override;
};
