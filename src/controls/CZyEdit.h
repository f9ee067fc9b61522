#pragma once
// The text field of a document ("edit"): one line with its own colours, an
// optional one-pixel border, optional transparency and skin image behind the
// text, margins, a length limit, a read-only mode, and a script function
// called with the text at every change.

#include <string>

#include "controls/CReadOnlyEdit.h"
#include "controls/CZyControl.h"

class CZyEdit : public CZyControl<CReadOnlyEdit> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 20;

    CZyEdit();
    ~CZyEdit() override;

    int preCreateControl() override;
    using CZyWidget::LoadSkin;
    // The image comes again from the skin with reloadSkinImages; the colours
    // the skin's stylesheet gives the edit's selector replace the field's.
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    // Typed text is the user's: a language switch leaves it alone.
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // The whole text (UTF-8).
    std::string GetText() const;
    // Sets the text; the previous one.
    std::string SetText(const std::string& text);

    int leftMargin = 2;
    int rightMargin = 2;
    int bottomMargin = 2;  // kept for documents that give it; the line ignores it
    int maxChars = 0;      // 0: no limit

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    void OnLayoutMoved() override;
    CDC* BackgroundSource(POINT& origin) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
