#pragma once
// The widget of a document's top-level window element: a borderless skinned
// pop-up window. It paints its background (image or colour) into a back
// buffer that it keeps for transparent children, can be cut to rounded top
// corners, is dragged by its client area and resized from its lower-right
// corner, and runs modally or modelessly. Its preparation sets the language
// prefix that every widget prepared after it copies.
//
// The widget part's hooks: getwindow() is this window's CWnd, getBackDC() the
// kept back buffer (a CDC*), getInvalidateRgn() the region collected while the
// window lays out (a CRgn*, only during a relayout).

#include <map>
#include <memory>
#include <string>

#include "platform/core/CWnd.h"
#include "platform/core/WinTypes.h"
#include "platform/gfx/CBackBuffer.h"
#include "window/CxImage.h"
#include "xul/CZyWidget.h"

class CRgn;
class CZySingleXul;
class UCss;

class CZyWindow : public CWnd, public CZyWidget {
public:
    static constexpr int kDefaultWidth = 1000;
    static constexpr int kDefaultHeight = 600;

    CZyWindow();
    ~CZyWindow() override;

    // Widget operations.
    void* getwindow() override;
    CZyWidget* getContainWindow() override;
    int preCreateControl() override;
    int CreateControl() override;
    int DoLayout() override;
    int CalculateLayout() override;
    using CZyWidget::LoadSkin;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // Window operations.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Shows the window and runs its modal loop until it closes (only shows it
    // when the loop already runs). The owner chain is recorded so that closing
    // re-enables and shows the window that was active. Always 0.
    int ShowModal(CWnd* parent);
    // Shows the window without a loop. Always 0.
    int ShowModalLess();
    // Shows the window sliding in from the right over 3000 ms.
    void ShowAnimate();
    // Applies the window shape: the client rectangle, with rounded top corners
    // when roundCorners is on; nothing with systemTitle.
    void CutOff();
    void SetIcon(HICON icon);
    void SetBuddy(CZyWidget* widget);
    void DrawSizing(CDC* dc);

    // The document the window belongs to (its parent), or null.
    CZySingleXul* GetXul();
    // That document's stylesheet, or null.
    UCss* GetCss();

    // The process-wide table of script timers: the function recorded under an
    // id is called on the global object whenever a window's timer of that id ticks.
    static void SetTimerFunction(UINT_PTR timerId, const std::string& function);
    static std::string TimerFunction(UINT_PTR timerId);

    bool isMainWindow = false;
    // Set once the native window was made; stays set after it closed.
    bool windowCreated = false;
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
    CxImage background;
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

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis) override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;
    void OnNcDestroy() override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMove(int x, int y) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnTimer(UINT_PTR id) override;

private:
    // The main window of the document root, or null.
    CZyWindow* MainWindow();
    // True while this object still owns the live window hwnd (a handler may
    // have closed or destroyed it).
    bool StillOwns(HWND hwnd) const;
    void ReleaseBackBuffer();

    CBackBuffer m_backBuffer;
    std::unique_ptr<CRgn> m_collected;
};
