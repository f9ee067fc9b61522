#pragma once
// Two-state box with a caption; in group mode a radio button of its group.

#include "xul/CZyWidget.h"

class CZyCheckBox : public CZyWidget {
public:
    CZyCheckBox();
    ~CZyCheckBox() override;

    int preCreateControl() override;

    // Set by the group builder for radio children: clicks go to the group.
    bool groupMode = false;
};
