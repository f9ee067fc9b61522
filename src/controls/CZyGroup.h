#pragma once
// Group box; keeps one of its radio boxes on.

#include "xul/CZyWidget.h"

class CZyGroup : public CZyWidget {
public:
    CZyGroup();
    ~CZyGroup() override;

    int preCreateControl() override;
};
