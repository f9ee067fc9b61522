#pragma once
// The parts of the control pattern that do not depend on the native class:
// where a control's window goes, how its skin images load. CZyControl
// (the pattern itself) and the controls use them.

#include <functional>
#include <string>

#include "platform/core/WinTypes.h"

class CDC;
class CFont;
class CDC;
class CWnd;
class CxImage;
class CZyWidget;

class ZyControl {
public:
    // The native window the control is created in: its parent widget's
    // getwindow() (a box answers with its own parent's). Null without one.
    static CWnd* ParentWindow(CZyWidget& widget);
    // The widget's laid-out rectangle (left, top, left + width, top + height)
    // in the client coordinates of that window.
    static RECT LayoutRect(const CZyWidget& widget);

    // What lies under a transparent control: its parent's kept back buffer
    // (null without one) and, in origin, where the client area of window
    // (the control's own) starts in it.
    static CDC* BackgroundUnder(CZyWidget& widget, HWND window, POINT& origin);
    // A WM_PAINT answered off screen: paint draws the client area into a
    // memory context of its size, which then goes to the window in one copy.
    static void PaintBuffered(CWnd& window, const std::function<void(CDC& dc, const RECT& client)>& paint);
    // text in rect with a transparent background, in colour and font (the
    // context's own when null); the context's settings are put back after.
    static void DrawText(CDC& dc, const std::string& text, RECT rect, UINT format, COLORREF colour, CFont* font);
    // The extent of text on one line in font (the default font when null).
    static SIZE TextExtent(const std::string& text, CFont* font);
    // The horizontal text format of a "text-align" value: "left", "right" or
    // "center" without case; anything else is left.
    static UINT TextAlignFormat(const std::string& align);

    // A file of the application: a path without ':' that does not start with
    // a separator is taken from the application's directory; others as given.
    static std::string AppFile(const std::string& path);

    // Discards image, then loads the file that property names from the skin
    // directory (format left to the loader). False when the property is
    // absent or the file does not load; the image is then empty.
    static bool LoadSkinImage(CZyWidget& widget, const char* property, CxImage& image);

    // The part of a check box picture for a state: its left half unchecked,
    // its right half checked.
    static RECT CheckHalf(const CxImage& image, bool checked);

    // Answers WM_PAINT for window: paint(dc, w, h) draws the whole client area
    // off screen, which is then copied onto the window at once.
    static void PaintOffScreen(CWnd& window, const std::function<void(CDC&, int, int)>& paint);
};
