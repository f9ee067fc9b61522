#pragma once
// Skinned drop-down choice field. Items come from the document ("downlist" and
// "data", comma-separated) or from scripts; each has a text and a data string.

#include <memory>
#include <string>
#include <vector>

#include "controls/CAdvComboBox.h"
#include "controls/CZyControl.h"

class CAutoFont;

class CZyCombobox : public CZyControl<CAdvComboBox> {
public:
    struct Item {
        std::string text;  // as shown, after language lookup
        std::string data;
        bool disabled = false;
        bool checked = false;
    };

    // Colours, each from a colour property of the same name.
    struct Colors {
        COLORREF borderColor;
        COLORREF borderDisabled;
        COLORREF backgroundEnabled;
        COLORREF backgroundSelected;
        COLORREF textEnabled;
        COLORREF textDisabled;
        COLORREF listNormal;
        COLORREF listSelected;
        COLORREF listSelectedDisabled;
        COLORREF listBackground;
        COLORREF listTextEnabled;
        COLORREF listTextDisabled;
        COLORREF listTextHilight;
    };

    struct ColorProperty {
        const char* name;
        COLORREF Colors::*member;
        int systemColor;  // start value
    };
    // The colour properties, read from the document and again from the skin.
    static const ColorProperty kColorProperties[13];

    enum ButtonState { ButtonNormal = 1, ButtonHover = 2, ButtonPressed = 4, ButtonDisabled = 8 };

    CZyCombobox();
    ~CZyCombobox() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    std::vector<Item> items;
    int selection = -1;
    std::string fieldText;
    bool flat = false;  // the 3-D look unless the style token "flat" is given
    int buttonState = ButtonNormal;
    bool hot = false;
    bool hoverTimer = false;
    bool dropped = false;
    int wheelAccumulator = 0;
    bool border = true;
    int leftMargin = 0;
    int topMargin = 0;
    std::unique_ptr<CAutoFont> font;  // made when the window is created
    Colors colors;
    std::string changeFunction;
    std::string downList;  // raw: the item texts are looked up one by one
    std::string dataList;
    std::string style;

    // True when token is one of the "|"-separated words of "style".
    bool HasStyleToken(const std::string& token) const;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
