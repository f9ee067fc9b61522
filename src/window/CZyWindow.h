#pragma once
// The widget of a document's top-level window element: a borderless skinned
// pop-up window. Its preparation sets the language prefix that every widget
// prepared after it copies.

#include <string>

#include "platform/core/WinTypes.h"
#include "xul/CZyWidget.h"

class CZySingleXul;
class UCss;

class CZyWindow : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 1000;
    static constexpr int kDefaultHeight = 600;

    CZyWindow();
    ~CZyWindow() override;

    CZyWidget* getContainWindow() override;
    int preCreateControl() override;
    int CreateScriptObject() override;  // see ZyScriptBinding

    // The document the window belongs to (its parent), or null.
    CZySingleXul* GetXul();
    // That document's stylesheet, or null.
    UCss* GetCss();

    bool isMainWindow = false;
    bool roundCorners = true;
    bool systemTitle = false;
    int roundX = 16;
    int roundY = 16;
    int tileMode = 1;  // 1 stretches the background image, anything else tiles it
    bool modalReady = true;
    bool dragByClient = true;
    bool inModal = true;
    HANDLE modalThread = nullptr;
    unsigned int modalThreadId = static_cast<unsigned int>(-1);
    HICON icon = nullptr;
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    COLORREF backgroundColor = 0x00FFFFFF;
    HBITMAP oldBitmap = nullptr;
    bool resizeGrip = true;
    std::string title;
    std::string onRightClick;
    std::string onMove;
    HWND ownerWindow = nullptr;
    CZyWindow* buddy = nullptr;
    bool sizeAfterCreate = false;
    bool devOnVista = false;
};
