#pragma once
// Single-line text field with its own colours, an optional one-pixel border,
// optional transparency and skin image behind the text, margins, a length
// limit and a read-only mode.

#include "controls/CReadOnlyEdit.h"
#include "controls/CZyControl.h"

class CZyEdit : public CZyControl<CReadOnlyEdit> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 20;

    CZyEdit();
    ~CZyEdit() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    int leftMargin = 2;
    int rightMargin = 2;
    int topMargin = 2;
    int bottomMargin = 2;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
