#include "controls/CZyEdit.h"

CZyEdit::CZyEdit()
{
    styleSelector = "edit";
}

CZyEdit::~CZyEdit() = default;

int CZyEdit::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
