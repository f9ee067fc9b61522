#pragma once
// The spin edit's inner field: takes digits, "-" and the control keys of
// editing and the clipboard, refuses other printable characters with a beep,
// passes Up and Down to the spin edit, offers every new text to it as a
// number, and warns with a balloon when the number leaves the range.

#include <memory>
#include <string>

#include "controls/CReadOnlyEdit.h"

class CToolTipCtrl;

class CMyEdit : public CReadOnlyEdit {
public:
    static constexpr UINT_PTR kTipTimer = 1;
    static constexpr UINT kTipMs = 2000;

    CMyEdit();
    ~CMyEdit() override;

    // Makes the balloon's tracking tool (once): empty text, title "Tip".
    void MakeTip();
    void SetTip(const std::string& text, const std::string& title);
    // Shows the balloon under the field for kTipMs; nothing without one, or
    // while the field is empty unless tipWhenEmpty.
    void ShowTip();
    bool TipShown() const { return m_tipShown; }
    CToolTipCtrl* Tip() const { return m_tip.get(); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnFieldKillFocus() override;

private:
    int Number() const;
    void HideTip();

    std::unique_ptr<CToolTipCtrl> m_tip;
    bool m_tipShown = false;
};
