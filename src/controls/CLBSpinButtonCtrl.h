#pragma once
// The spin edit's arrows: a native up-down control drawn by itself, each
// arrow from one band of a four-band vertical strip (1 normal, 2 under the
// pointer, 3 when it cannot move further or the control is disabled; band 0
// unused), or in the system up-down look with the same states.

#include "platform/controls/CSpinButtonCtrl.h"
#include "window/CxImage.h"

class CLBSpinButtonCtrl : public CSpinButtonCtrl {
public:
    enum Limit { Free = 0, AtMaximum = 1, AtMinimum = 2, Fixed = 3 };
    enum Band { UnusedBand = 0, NormalBand = 1, HoverBand = 2, LimitBand = 3 };

    // The limit state of position pos in minimum ... maximum.
    static int LimitOf(int pos, int minimum, int maximum);
    // Records the limit state of the position in the control's range and
    // repaints when it changed.
    void UpdateLimit();
    int limit = Free;
    // The band an arrow shows now (part 1 the up arrow, 2 the down one).
    int BandOf(int part) const;

    CxImage upImage;
    CxImage downImage;
    int hoverPart = 0;  // 1 over the up arrow, 2 over the down arrow

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int PartAt(POINT client) const;
    void Paint();
    bool m_tracking = false;
};
