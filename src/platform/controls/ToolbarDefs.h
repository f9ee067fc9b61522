#pragma once
// The tool bar class, with the platform's documented values. Button texts
// are UTF-8; button images come from an image list (platform/gfx/ImageList.h).

#include "platform/controls/ControlDefs.h"  // custom draw
#include "platform/core/WinApi.h"
#include "platform/gfx/ImageList.h"

#define TOOLBARCLASSNAME "ToolbarWindow32"

// Styles of the window.
#define TBSTYLE_FLAT 0x0800
#define CCS_NORESIZE 0x0004
#define CCS_NODIVIDER 0x0040

// Button states and styles.
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define BTNS_BUTTON 0x00
#define BTNS_SEP 0x01
#define BTNS_AUTOSIZE 0x10
#define BTNS_SHOWTEXT 0x40
#define I_IMAGENONE (-2)

#define TB_PRESSBUTTON (WM_USER + 3)  // wParam: command id; LOWORD(lParam): pressed
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBUTTONS (WM_USER + 20)   // wParam: count; lParam: TBBUTTON[count]
#define TB_INSERTBUTTON (WM_USER + 21)  // wParam: index; lParam: TBBUTTON*
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_GETITEMRECT (WM_USER + 29)  // wParam: index; lParam: RECT*
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_SETIMAGELIST (WM_USER + 48)  // lParam: HIMAGELIST; returns the previous one
#define TB_GETIMAGELIST (WM_USER + 49)
#define TB_GETBUTTONINFO (WM_USER + 65)
#define TB_SETBUTTONINFO (WM_USER + 66)  // wParam: command id, or index with TBIF_BYINDEX
#define TB_HITTEST (WM_USER + 69)        // lParam: POINT* (client); the index, negative when on none
#define TB_GETHOTITEM (WM_USER + 71)
#define TB_SETHOTITEM (WM_USER + 72)  // wParam: index or -1; returns the previous one

struct TBBUTTON {
    int iBitmap = I_IMAGENONE;
    int idCommand = 0;
    BYTE fsState = TBSTATE_ENABLED;
    BYTE fsStyle = BTNS_BUTTON;
    DWORD_PTR dwData = 0;
    INT_PTR iString = 0;  // the text (LPCSTR), 0 for none
};
typedef TBBUTTON* LPTBBUTTON;

#define TBIF_IMAGE 0x00000001u
#define TBIF_TEXT 0x00000002u
#define TBIF_STATE 0x00000004u
#define TBIF_STYLE 0x00000008u
#define TBIF_LPARAM 0x00000010u
#define TBIF_COMMAND 0x00000020u
#define TBIF_SIZE 0x00000040u
#define TBIF_BYINDEX 0x80000000u

struct TBBUTTONINFO {
    UINT cbSize = sizeof(TBBUTTONINFO);
    DWORD dwMask = 0;
    int idCommand = 0;
    int iImage = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    WORD cx = 0;
    DWORD_PTR lParam = 0;
    LPSTR pszText = nullptr;  // TB_GETBUTTONINFO copies the text into it
    int cchText = 0;
};
typedef TBBUTTONINFO* LPTBBUTTONINFO;

// A tool bar's item stage: the owner may change the button's text colour.
struct NMTBCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
};
typedef NMTBCUSTOMDRAW* LPNMTBCUSTOMDRAW;
