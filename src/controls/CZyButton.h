#pragma once
// The push button of a document ("button"): a caption and tooltip, a
// four-state skin image strip (hover, normal, pressed, disabled, top to
// bottom), and a script function called when it is clicked. Without a skin
// image it keeps the system's push-button look.

#include <string>

#include "controls/CHoverButtonEx.h"
#include "controls/CZyControl.h"

class CZyWindow;

class CZyButton : public CZyControl<CHoverButtonEx> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;

    CZyButton();
    ~CZyButton() override;

    int preCreateControl() override;
    using CZyWidget::LoadSkin;
    // skinnedDraw makes the button owner-drawn from its "image" strip; with
    // reloadSkinImages the strip is read again from the current skin (and
    // "sizetoimage" "true" sizes the button to one band of it).
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // What the script methods do.
    void SetText(const std::string& text);
    void SetTipText(const std::string& text);
    void SetImage(const std::string& file);
    void SetClickEvent(const std::string& function) { clickFunction = function; }
    // Where a popup menu opens: just under the lower left corner, in the
    // client coordinates of the containing window.
    CPoint MenuPoint() const;
    // Moves target under the button (above it when it would run past the
    // bottom of the work area), onto the screen, and shows it.
    bool PopWindow(CZyWindow& target);

    std::string clickFunction;
    bool scriptObjectRooted = false;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    void OnLayoutMoved() override;
    CDC* BackgroundSource(POINT& origin) override;
    CWnd* HoverActivationWindow() override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
