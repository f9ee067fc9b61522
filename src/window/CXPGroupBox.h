#pragma once
// The group-box decoration that panels and group boxes draw over their
// background: a rounded frame with the title on its top edge (frame style),
// or a coloured title band over a client area (window style).

#include <string>

#include "platform/core/CWnd.h"

class CDC;
class CFont;

class CXPGroupBox : public CWnd {
public:
    enum Style { Frame = 0, Window = 1 };
    enum Alignment { Left = 0, Center = 1, Right = 2 };

    CXPGroupBox();
    ~CXPGroupBox() override;

    // Each setter repaints the parent's area under the control.
    void SetTitle(const std::string& text);
    void SetBorderColor(COLORREF color);
    void SetTitleTextColor(COLORREF color);
    void SetBackgroundColor(COLORREF title, COLORREF client);
    void SetGroupStyle(int style);
    // 0 left, 1 centre, 2 right; any other value gives left.
    void SetAlignment(int alignment);

    int GetGroupStyle() const { return style; }
    int GetAlignment() const { return alignment; }
    COLORREF GetBorderColor() const { return borderColor; }
    COLORREF GetTitleBackground() const { return titleBackground; }
    COLORREF GetClientBackground() const { return clientBackground; }
    COLORREF GetTitleTextColor() const { return titleTextColor; }

    // Draws the decoration over client (the control's client rectangle) with font
    // (the system GUI font when null).
    void DrawDecoration(CDC& dc, const RECT& client, CFont* font) const;

    std::string titleText;

protected:
    void RepaintUnder();

    COLORREF borderColor;
    COLORREF titleBackground;
    COLORREF clientBackground;
    COLORREF titleTextColor;
    int style = Frame;
    int alignment = Left;
    int cornerX = 10;
    int cornerY = 10;
};
