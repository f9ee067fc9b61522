#pragma once
// Image lists: numbered pictures of one fixed cell size, kept as ARGB
// surfaces, behind handles of the drawing handle table (a destroyed list's
// handle finds nothing). Adding a bitmap wider than the cell adds one image
// per whole cell from its left; a bitmap smaller than the cell is placed at
// the cell's top-left. Without ILC_MASK (and for ILC_COLOR32 pictures with
// alpha) the picture is drawn as it is; with ILC_MASK a mask bitmap (set bits
// transparent) or a mask colour makes pixels transparent.

#include "platform/core/WinTypes.h"
#include "platform/gfx/GdiDefs.h"

class CSurface;

// ImageList_Create flags.
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020

// ImageList_Draw styles.
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_BLEND25 0x00000002
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x00000004
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020

struct IMAGEINFO {
    HBITMAP hbmImage = nullptr;  // a bitmap of the image (kept by the list until the next call)
    HBITMAP hbmMask = nullptr;
    int Unused1 = 0;
    int Unused2 = 0;
    RECT rcImage{};  // the image's cell in hbmImage
};
typedef IMAGEINFO* LPIMAGEINFO;

// cx, cy: the cell size (each at least 1). initial: room reserved; grow: how
// many more each time it is full (both only hints). Null on a bad size.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
// New images are transparent; a smaller count drops the last images.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
// The index of the first image added, -1 on failure. mask may be null.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Pixels of the mask colour become transparent (with ILC_MASK).
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
#define ImageList_RemoveAll(list) ImageList_Remove(list, -1)
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the cell size and removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
// CLR_NONE (the default): drawn over what is there; another colour fills the
// cell first where the image is transparent (ILD_NORMAL only).
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// Draws into a cx x cy box (0: the cell size), cut to it; rgbFg blends with
// ILD_BLEND25/50 (CLR_DEFAULT: the highlight colour).
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int cx, int cy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT style);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);

namespace sarvo::gfx {
// The picture of image index (shares its pixels), null outside the list.
const CSurface* ImageListPicture(HIMAGELIST list, int index);
// Replaces image index (or appends at the count) with a picture, cut or
// padded to the cell. False outside the list.
bool ImageListSetPicture(HIMAGELIST list, int index, const CSurface& picture);
}  // namespace sarvo::gfx
