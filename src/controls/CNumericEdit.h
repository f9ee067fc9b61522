#pragma once
// The spin edit's native part: a window of its own that holds the inner edit
// field, the arrow control and the popup button, and keeps the value in range.
// Its parts and its parent talk to it through registered messages (below);
// their names are fixed, so that other programs' windows may send them too.

#include <memory>

#include "controls/CChildWnd.h"
#include "controls/CLBSpinButtonCtrl.h"
#include "controls/CMyButton.h"
#include "controls/CMyEdit.h"

// The registered messages of the spin edit, registered on first use.
struct NumericEditMessages {
    static UINT GetPos();          // result: the value
    static UINT SetPos();          // lParam: the new value
    static UINT GetRange();        // wParam, lParam: int* minimum, int* maximum, either null
    static UINT SetRange();        // wParam: minimum, lParam: maximum
    static UINT GetReadOnly();     // result: 1 when the inner field is read-only
    static UINT SetReadOnly();     // wParam: 1 read-only, 0 writable
    static UINT Changed();         // to the parent; lParam: the value
    static UINT ShowPopup();       // from the popup button
    static UINT PopupStateChange();  // wParam: 0 the slider opened, non-zero it closed
};

class CNumericSlider;

class CNumericEdit : public CChildWnd {
public:
    // Style bits of the composite (the low bits of its window style).
    static constexpr DWORD kArrows = 0x0001;           // arrow buttons at the right
    static constexpr DWORD kPopupSlider = 0x0002;      // popup slider button at the left
    static constexpr DWORD kPositionBar = 0x0004;      // position bar along the bottom
    static constexpr DWORD kNotifyWhileQuiet = 0x0008; // change notifications also while dragging
    static constexpr int kBarHeight = 3;
    static constexpr int kSliderWidth = 200;

    enum Part { PopupButtonId = 1, FieldId = 2, ArrowsId = 3 };

    CNumericEdit();
    ~CNumericEdit() override;

    int minimum = 0;
    int maximum = 100;
    int value = 0;
    bool dragging = false;
    bool quiet = false;
    int step = 1;
    int lastArrowPosition = 0;
    bool reentry = false;
    double scale = 0;
    RECT barRect{};

    CMyButton popupButton;  // made with the popup slider style
    CMyEdit field;
    CLBSpinButtonCtrl arrows;

    // Offers v as the value: below the minimum it is refused, above the
    // maximum it becomes the maximum; OnValueOffered hears the candidate
    // first (also a refused one). False when the window went meanwhile.
    bool SetValue(int v);
    // Refused (false) when minimum exceeds maximum; else the value is set
    // again clamped into the new range.
    bool SetRange(int newMinimum, int newMaximum);
    // The field shows the value, the caret at its end.
    void ShowValue();
    bool SliderOpen() const { return m_slider != nullptr; }

protected:
    // Hears every candidate before it is applied. It may destroy the window.
    virtual void OnValueOffered(int) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Layout();
    void PaintBar(CDC& dc);
    void SetFromBar(int x);
    void OpenSlider();

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<CNumericSlider> m_slider;
};
