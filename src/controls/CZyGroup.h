#pragma once
// Group box: a panel holding check boxes and radio buttons that keeps at most
// one of its radio buttons on. Check-box children keep their own state.
// Indices count all children in document order.

#include "window/CZyPanel.h"

class CZyCheckBox;

class CZyGroup : public CZyPanel {
public:
    CZyGroup();
    ~CZyGroup() override;

    // The panel's creation, then the first radio with checked="true" stays on
    // and every other radio goes off; without one the first radio is on.
    int CreateControl() override;
    int CreateScriptObject() override;

    // Turns the radio at index on and the other radios off; a negative index
    // turns every radio off. An index past the children or naming a check
    // box changes nothing. Repaints.
    void Select(int index);
    // The index of the first radio that is on, -1 when none is.
    int Selected() const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // The radio at index, null when that child is no radio.
    CZyCheckBox* RadioAt(int index) const;
    // A radio's press: the radio whose id it is goes on, the others off,
    // then "onchange" with its index (-1 when none matched).
    void OnRadioPressed(unsigned int radioId);
    // Calls "onchange"; this group may be gone afterwards.
    void FireChange(int index);
};
