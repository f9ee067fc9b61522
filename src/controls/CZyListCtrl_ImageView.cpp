#include "controls/CZyListCtrl_ImageView.h"

CZyListCtrl_ImageView::CZyListCtrl_ImageView()
{
    styleSelector = "imageview";
}

CZyListCtrl_ImageView::~CZyListCtrl_ImageView() = default;

int CZyListCtrl_ImageView::preCreateControl()
{
    CZyWidget::preCreateControl();
    return 0;
}
