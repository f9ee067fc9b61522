#pragma once
// The edit field's native part: a single-line native edit with its own
// colours, an optional one-pixel frame, transparency, a read-only mode and an
// optional skin image behind the text. The native edit lays out, selects and
// draws the text, the selection and the caret; this class gives it the brush
// it paints its background with (the image, over the parent's background when
// transparent) and draws the frame.

#include "platform/controls/CEdit.h"
#include "platform/gfx/CBrush.h"
#include "style/ZyLazyFont.h"
#include "window/CxImage.h"

class CDC;

class CReadOnlyEdit : public CEdit {
public:
    CReadOnlyEdit();
    ~CReadOnlyEdit() override;

    bool border = true;
    ZyLazyFont font;
    bool readOnly = false;
    bool transparent = false;
    bool capturing = false;
    bool tipEnabled = false;
    COLORREF textColor = 0;
    COLORREF backgroundColor = 0xFFFFFF;
    COLORREF borderColor = 0;
    bool tipWhenEmpty = true;
    // Painted behind the text, stretched over the client area, when valid.
    CxImage image;
    // How far the painted line of an image field moves down.
    int topMargin = 0;

    // The brush follows backgroundColor again.
    void SetBackgroundColor(COLORREF colour);
    // With an image the line sits vertically centred, the top margin lower;
    // without one the native layout stands. Called again after every resize.
    void PlaceText();
    void Repaint();

protected:
    // What lies under the field for a transparent image field: the context to
    // copy from and the field's position in it; null fills with the background.
    virtual CDC* BackgroundSource(POINT& origin);
    // After the field lost the focus and tidied its selection.
    virtual void OnFieldKillFocus() {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    HBRUSH PaintBrush(HDC dc);
    void DrawFrame();

    CBrush m_background;
    CBrush m_imageBrush;
    bool m_placed = false;  // the formatting rectangle is PlaceText's
};
