#pragma once
// Skinned drop-down choice field. Items come from the document ("downlist" and
// "data", comma-separated) or from scripts; each has a text and a data string.
// Choosing an item with the mouse, the wheel or the keys calls "onchange"
// with the index, the field text and the item's text; a selection made by a
// script or by "index" calls nothing.

#include <string>

#include "controls/CAdvComboBox.h"
#include "controls/CZyControl.h"

class CZyCombobox : public CZyControl<CAdvComboBox> {
public:
    struct ColorProperty {
        const char* name;
        COLORREF Colors::*member;
        int systemColor;  // start value
    };
    // The colour properties, read from the document and again from the skin.
    static const ColorProperty kColorProperties[13];
    // The skin pictures and where each goes.
    struct PictureProperty {
        const char* name;
        CxImage CAdvComboBox::*image;
    };

    CZyCombobox();
    ~CZyCombobox() override;

    int preCreateControl() override;
    using CZyWidget::LoadSkin;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // What the script methods do. AddString's text may be a language key.
    int AddString(const std::string& text, int at = -1) { return AddItem(text, at); }
    // The first item whose data is data; false (nothing changes) when none.
    bool SetCurSelByData(const std::string& data);
    // "" for an index outside the items.
    std::string GetData(int index) const;
    void SetText(const std::string& text);

    std::string changeFunction;
    std::string downList;  // raw: the item texts are looked up one by one
    std::string dataList;
    std::string style;

    // True when token is one of the "|"-separated words of "style".
    bool HasStyleToken(const std::string& token) const;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    std::string Translate(const std::string& text) override;
    CDC* BackgroundSource(POINT& origin) override;
    void OnUserChange(int index, const std::string& field, const std::string& item) override;

private:
    void TakeSkinColours();
};
