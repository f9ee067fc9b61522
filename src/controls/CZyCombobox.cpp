#include "controls/CZyCombobox.h"

CZyCombobox::CZyCombobox()
{
    styleSelector = "combobox";
}

CZyCombobox::~CZyCombobox() = default;

int CZyCombobox::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
