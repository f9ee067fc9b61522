#pragma once
// The parts of the control pattern that do not depend on the native class:
// where a control's window goes, how its skin images load. CZyControl
// (the pattern itself) and the controls use them.

#include <string>

#include "platform/core/WinTypes.h"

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

    // Discards image, then loads the file that property names from the skin
    // directory (format left to the loader). False when the property is
    // absent or the file does not load; the image is then empty.
    static bool LoadSkinImage(CZyWidget& widget, const char* property, CxImage& image);
};
