#pragma once
// The hyperlink's native part: a static control that draws its text in the
// link, hover or visited colour and opens its URL when clicked. Its window
// is as large as its text, placed inside the area it is given; a tooltip over
// it shows the URL.

#include <memory>
#include <string>

#include "platform/controls/CStatic.h"
#include "style/ZyLazyFont.h"

class CToolTipCtrl;

class CHyperLink : public CStatic {
public:
    CHyperLink();
    ~CHyperLink() override;

    // Each refits the window and repaints; the URL also becomes the tip.
    void SetURL(const std::string& url);
    void SetLinkText(const std::string& text);
    // Sizes the window to the text's extent (at most the area) and places it
    // inside the area by the alignment, vertically centred.
    void FitToText();
    // The text colour now: hover, else visited, else link.
    COLORREF CurrentColor() const;

    COLORREF linkColor = 0x00FF0000;
    COLORREF visitedColor = 0x008B1A55;
    COLORREF hoverColor = 0x000000FF;
    bool mouseOver = false;
    bool visited = false;
    std::string url;
    std::string text;
    ZyLazyFont font;
    bool transparent = false;
    COLORREF backgroundColor = 0xFFFFFF;
    std::string textAlign = "center";
    bool fitToText = true;
    // Where the window may go, in its parent's client coordinates.
    RECT fitArea{};
    std::unique_ptr<CToolTipCtrl> tooltip;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // What lies under the link and where its client area starts in it; null
    // without one.
    virtual CDC* BackgroundSource(POINT& origin);
    // The tooltip over the whole window, made on first use.
    void UpdateTooltip();

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitCode, UINT message) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Open();

    bool tracking = false;
};
