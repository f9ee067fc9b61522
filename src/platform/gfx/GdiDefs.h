/*
 * Defines the numeric codes and plain records that drawing code and its callers exchange. Many
 * groups reuse the same small numbers, so a code has meaning only together with the call or field
 * it is passed to. Some groups are bit flags to be combined and tested with &, others are
 * enumerations to be compared whole. The records carry default values in their member
 * initialisers, so zeroing one with memset loses defaults such as biSize, biPlanes and
 * SourceConstantAlpha. The constants are macros, so short names such as ERROR and OPAQUE are
 * replaced in every source that includes this.
 */
#pragma once
// Codes and records of the drawing interface: raster operations, pen and
// brush styles, text and edge flags, bitmap records and device capabilities.

#include "platform/core/WinTypes.h"

// Pitch and font family. FF_SWISS is 0x10 in this system (WinTypes.h), so
// the roman family takes 0x20.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
// The family sits in bits 4 to 7 and the pitch in the lowest two, so one byte carries both: 0x31
// is FF_MODERN with FIXED_PITCH. FontFaces::Resolve takes them apart with the masks 0xF0 and 0x03.
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// Object types (GetObjectType).
#define OBJ_PEN 1
// No object code is 0, which GdiHandleTable::Find reports for a handle that is not live, and all
// of them lie below its kImageList, 0x1000.
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// A second name for the same value, so a switch can list only one of the two.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Region results and combine modes.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
// These modes overlap the region results above: RGN_AND and NULLREGION are both 1, so a result
// must not be passed on as a mode.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Raster operations (ternary, the middle byte indexes the truth table).
#define SRCCOPY 0x00CC0020u
// The truth-table byte follows from combining pattern 0xF0, source 0xCC and destination 0xAA. Here
// 0xCC | 0xAA = 0xEE; SRCAND is 0xCC & 0xAA = 0x88, SRCINVERT is 0xCC ^ 0xAA = 0x66, and PATINVERT
// is 0xF0 ^ 0xAA = 0x5A.
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
// Keeps the low four bits, which hold each style above; the largest is 6.
#define PS_STYLE_MASK 0x0000000F

// Brush styles and hatches.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// DrawText formats.
#define DT_TOP 0x00000000u
// Left and top are the absence of the other alignment bits, so testing for them with & gives 0
// every time; test that DT_CENTER and DT_RIGHT are clear instead.
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_EXPANDTABS 0x00000040u
#define DT_TABSTOP 0x00000080u
#define DT_NOCLIP 0x00000100u
#define DT_EXTERNALLEADING 0x00000200u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u
#define DT_INTERNAL 0x00001000u
#define DT_EDITCONTROL 0x00002000u
#define DT_PATH_ELLIPSIS 0x00004000u
#define DT_END_ELLIPSIS 0x00008000u
#define DT_MODIFYSTRING 0x00010000u
#define DT_RTLREADING 0x00020000u
#define DT_WORD_ELLIPSIS 0x00040000u
#define DT_NOFULLWIDTHCHARBREAK 0x00080000u
#define DT_HIDEPREFIX 0x00100000u
#define DT_PREFIXONLY 0x00200000u

// Text alignment (TextOut reference point).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the TA_RIGHT bit, so mask with 6 and compare: 6 & TA_RIGHT is not 0 for centred text
// either. TA_BASELINE (24) contains TA_BOTTOM (8) in the same way and needs the mask 24.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// ExtTextOut options.
#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

// DrawEdge.
#define BDR_RAISEDOUTER 0x0001u
#define BDR_SUNKENOUTER 0x0002u
#define BDR_RAISEDINNER 0x0004u
#define BDR_SUNKENINNER 0x0008u
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
// An edge pairs one outer with one inner line: etched is 2 | 4 = 6, sunken outside and raised
// inside, and bump is 1 | 8 = 9, the reverse.
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001u
#define BF_TOP 0x0002u
#define BF_RIGHT 0x0004u
#define BF_BOTTOM 0x0008u
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010u
#define BF_MIDDLE 0x0800u
#define BF_SOFT 0x1000u
#define BF_ADJUST 0x2000u
#define BF_FLAT 0x4000u
#define BF_MONO 0x8000u

// DrawFrameControl.
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFC_POPUPMENU 5
// The low values depend on the DFC_ type they come with: 0x0001 is a minimise button, a menu check
// or a down arrow. Caption values are compared whole, since restore (3) equals minimise |
// maximise. The bits from 0x0100 up are shared state flags.
#define DFCS_CAPTIONCLOSE 0x0000u
#define DFCS_CAPTIONMIN 0x0001u
#define DFCS_CAPTIONMAX 0x0002u
#define DFCS_CAPTIONRESTORE 0x0003u
#define DFCS_CAPTIONHELP 0x0004u
#define DFCS_MENUARROW 0x0000u
#define DFCS_MENUCHECK 0x0001u
#define DFCS_MENUBULLET 0x0002u
#define DFCS_MENUARROWRIGHT 0x0004u
#define DFCS_SCROLLUP 0x0000u
#define DFCS_SCROLLDOWN 0x0001u
#define DFCS_SCROLLLEFT 0x0002u
#define DFCS_SCROLLRIGHT 0x0003u
#define DFCS_SCROLLCOMBOBOX 0x0005u
#define DFCS_SCROLLSIZEGRIP 0x0008u
#define DFCS_SCROLLSIZEGRIPRIGHT 0x0010u
#define DFCS_BUTTONCHECK 0x0000u
#define DFCS_BUTTONRADIOIMAGE 0x0001u
#define DFCS_BUTTONRADIOMASK 0x0002u
#define DFCS_BUTTONRADIO 0x0004u
#define DFCS_BUTTON3STATE 0x0008u
#define DFCS_BUTTONPUSH 0x0010u
#define DFCS_INACTIVE 0x0100u
#define DFCS_PUSHED 0x0200u
#define DFCS_CHECKED 0x0400u
#define DFCS_TRANSPARENT 0x0800u
#define DFCS_HOT 0x1000u
#define DFCS_ADJUSTRECT 0x2000u
#define DFCS_FLAT 0x4000u
#define DFCS_MONO 0x8000u

// GetDeviceCaps.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
// A value for TECHNOLOGY, not a DrawText format, although it shares the prefix and equals
// DT_CENTER.
#define DT_RASDISPLAY 1
#define RC_BITBLT 1
#define RC_STRETCHBLT 0x0800

// Bitmap records.
#define BI_RGB 0
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0

// bmBits is a plain pointer: the record frees nothing, and copying it copies the address, not the
// pixels.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};
typedef BITMAP* LPBITMAP;

struct BITMAPINFOHEADER {
    // The header's own size: nine 32-bit fields and two 16-bit ones make 36 + 4 = 40 bytes.
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

// RGBQUAD lives with the base value types.

// The colour table follows the header; it is declared with one entry and
// callers allocate the room for as many as the depth needs.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // A table of 256 entries needs sizeof(BITMAPINFO) plus room for 255 more, as one entry is
    // already counted.
    RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3] = {};
    HANDLE dshSection = nullptr;
    DWORD dsOffset = 0;
};

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    // Has no initialiser here, so its starting value rests on POINT itself.
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    // Pointer-sized, so that it can hold a handle as well as one of the HS_ codes.
    ULONG_PTR lbHatch = 0;
};

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    char tmFirstChar = 0x20;
    char tmLastChar = 0x7E;
    char tmDefaultChar = '?';
    char tmBreakChar = ' ';
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

// Per-pixel alpha blending (AlphaBlend).
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
struct BLENDFUNCTION {
    BYTE BlendOp = AC_SRC_OVER;
    BYTE BlendFlags = 0;
    // 255 is full opacity; with AlphaFormat 0 the source's own alpha is not consulted, so the
    // defaults describe a plain opaque copy.
    BYTE SourceConstantAlpha = 255;
    BYTE AlphaFormat = 0;
};

// A COLORREF keeps its colour in the low three bytes, so these markers with 0xFF in the top byte
// match no plain colour. CLR_INVALID and CLR_NONE are the same number and cannot be told apart by
// value.
#define CLR_INVALID 0xFFFFFFFFu
// No colour: transparent where a colour is asked for (image lists, list views).
#define CLR_NONE 0xFFFFFFFFu
// The colour the system look uses instead of a set one.
#define CLR_DEFAULT 0xFF000000u
