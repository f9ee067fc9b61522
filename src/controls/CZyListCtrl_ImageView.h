#pragma once
// List of image thumbnails.

#include "xul/CZyWidget.h"

class CZyListCtrl_ImageView : public CZyWidget {
public:
    CZyListCtrl_ImageView();
    ~CZyListCtrl_ImageView() override;

    int preCreateControl() override;
};
