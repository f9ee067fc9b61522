/*
 * Fixes the widths, handle types and packing rules that the window interface shares. Handles of
 * different kinds are separate pointer types, so the compiler catches a mix-up, and the index
 * helpers turn them into table numbers and back. The macros at the end pack two halves into one
 * message parameter and take them out again, so both sides of a message must use matching ones.
 */
#pragma once
// Basic value types, handles and helper macros of the windowing interface the
// library is written against. Handles are opaque pointers whose value is a
// small integer from a handle table; they never point at memory.

#include <cstddef>
#include <cstdint>

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
// Fixed at 32 bits because a plain long has 64 on some platforms, which would change the layout of
// RECT, POINT and LOGFONT.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int INT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
// As wide as a pointer, so a message can carry a handle or the address of a record without losing
// bits.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef DWORD COLORREF;
typedef char CHAR;
typedef char TCHAR;
typedef const char* LPCSTR;
typedef const char* LPCTSTR;
typedef char* LPSTR;
typedef char* LPTSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef int32_t HRESULT;

// The struct is declared but never defined here, so its handle can be passed and compared but not
// dereferenced.
#define SARVO_DECLARE_HANDLE(name) \
    struct name##__;               \
    typedef struct name##__* name

SARVO_DECLARE_HANDLE(HWND);
SARVO_DECLARE_HANDLE(HDC);
SARVO_DECLARE_HANDLE(HBITMAP);
SARVO_DECLARE_HANDLE(HFONT);
SARVO_DECLARE_HANDLE(HBRUSH);
SARVO_DECLARE_HANDLE(HPEN);
SARVO_DECLARE_HANDLE(HRGN);
SARVO_DECLARE_HANDLE(HMENU);
SARVO_DECLARE_HANDLE(HICON);
SARVO_DECLARE_HANDLE(HINSTANCE);
SARVO_DECLARE_HANDLE(HKEY);
SARVO_DECLARE_HANDLE(HPALETTE);
SARVO_DECLARE_HANDLE(HIMAGELIST);
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef void* HGDIOBJ;
typedef void* HANDLE;

// A handle carries a table index; these convert without pretending it is memory.
template <typename H>
inline H HandleFromIndex(uintptr_t index) { return reinterpret_cast<H>(index); }
template <typename H>
inline uintptr_t IndexFromHandle(H h) { return reinterpret_cast<uintptr_t>(h); }

// Right and bottom lie just outside: left 10 and right 15 cover the five columns 10 to 14, and the
// width is right - left.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
typedef POINT* LPPOINT;

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
typedef SIZE* LPSIZE;

// One palette entry or 32-bit pixel, blue first as in device-independent bitmaps.
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

#define LF_FACESIZE 32
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
typedef LOGFONT LOGFONTA;
typedef LOGFONT* LPLOGFONT;

#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define PROOF_QUALITY 2
#define VARIABLE_PITCH 2
#define FF_SWISS 0x10

#define MAX_PATH 260

// Red takes the lowest byte, the reverse of RGBQUAD's blue-first order: RGB(1, 2, 3) is 0x030201.
// Each part is cut to a byte, so 256 becomes 0.
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a) & 0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b) & 0xff))) << 8))
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a) & 0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l) & 0xffff))
#define HIWORD(l) ((WORD)((DWORD_PTR)(l) >> 16))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w) & 0xff))
#define HIBYTE(w) ((BYTE)((DWORD_PTR)(w) >> 8))
// The step through DWORD stops sign extension: a high half of 0x8000 makes the LONG negative, and
// widening it directly to 64 bits would fill the upper half with ones.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// Going through short restores the sign: -5 is packed as 0xFFFB, which LOWORD alone would read as
// 65531. Left of or above the origin, coordinates are negative.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
