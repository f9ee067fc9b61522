#pragma once
// Box layout: children in one line along the owner's orientation, by their
// alignment mode (start, stretch, end, centre).

#include "xul/CZyLayoutManager.h"

class CZyBoxLayout : public CZyLayoutManager {
public:
    // The direction is read from the owner's orient at each arrange, so the
    // orientation given here only documents the owner's at creation.
    explicit CZyBoxLayout(int orient = 2, int hMargin = 2, int vMargin = 2);

    void Arrange() override;
    int GetMaxChildWidth() override;
    int GetMaxChildHeight() override;
    int GetPreferredHeight() override;
    int GetPreferredWidth() override;

    int hMargin = 2;
    int vMargin = 2;

private:
    void ArrangeVertical();
    void ArrangeHorizontal();
    void OffsetByOwner();
};
