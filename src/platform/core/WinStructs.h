/*
 * Gives the data that goes with messages and window calls a fixed shape: the records hold values,
 * handles and raw pointers and do no work of their own. Default initializers leave a newly
 * declared record empty, with its size member, where it has one, already filled in. The pointers
 * own nothing, so whoever fills a record must keep the text or data behind them alive while it is
 * in use.
 */
#pragma once
// Records passed with window messages and window calls.

#include "platform/core/WinTypes.h"

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// A null hwnd marks a message of the thread and not of a window: AnimateWindow knows its own timer
// by WM_TIMER, a null hwnd and the timer's id in wParam. When GetMessage answers zero, wParam is
// the exit code.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};
typedef MSG* LPMSG;

struct CREATESTRUCT {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;  // the control identifier of a child window
    HWND hwndParent = nullptr;
    // Height stands before width and y before x, so a positional initializer must keep that order.
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
typedef CREATESTRUCT CREATESTRUCTA;
typedef CREATESTRUCT* LPCREATESTRUCT;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    // The + 1 keeps colour index 0, stored as 1, apart from a null brush.
    HBRUSH hbrBackground = nullptr;  // a brush handle, or (HBRUSH)(COLOR_x + 1)
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};
typedef WNDCLASS WNDCLASSA;
typedef WNDCLASS* LPWNDCLASS;

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};
typedef WINDOWPOS* LPWINDOWPOS;

struct WINDOWPLACEMENT {
    // Empty braces keep this size; = {0} would overwrite it with 0, because the first value goes
    // to the first member.
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{};
    POINT ptMaxPosition{};
    RECT rcNormalPosition{};
};
typedef WINDOWPLACEMENT* LPWINDOWPLACEMENT;

struct MINMAXINFO {
    POINT ptReserved{};
    POINT ptMaxSize{};
    POINT ptMaxPosition{};
    POINT ptMinTrackSize{};
    POINT ptMaxTrackSize{};
};
typedef MINMAXINFO* LPMINMAXINFO;

struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};
typedef STYLESTRUCT* LPSTYLESTRUCT;

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
typedef NMHDR* LPNMHDR;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem{};
    ULONG_PTR itemData = 0;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ULONG_PTR itemData = 0;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{};
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;
