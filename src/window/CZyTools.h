#pragma once
// Static helpers shared by the windows and controls: colour strings and
// transforms (the style helpers under their old names), drawing, picture
// loading, screen edges and file names.

#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"
#include "window/CCeXDib.h"

class CDC;
class IPicture;

// Effects keep one object for the shaded textures they draw (the picture of the base).
class CZyTools : public CCeXDib {
public:
    // Colours and strings: the style helpers (style/ZyStyleValues.h).
    static COLORREF ColorStrToRGB(std::string s);
    static COLORREF InvertColor(COLORREF color);
    static COLORREF DarkenColor(COLORREF color, double factor);
    static COLORREF GrayColor(COLORREF color);
    static COLORREF GrayMirrorColor(COLORREF color);
    static void LowCase(std::string& s);

    // Drawing, pictures, screen and file helpers.

    // The bitmap over rect: mode 1 stretches it, mode 0 tiles it from the
    // top-left corner; any other mode, or a null or empty bitmap, draws nothing.
    static void FillRect(CDC* dc, const RECT& rect, HBITMAP bitmap, int mode);
    // A nine-part frame: corners copied, the column splitX and the row splitY
    // repeated along the edges, the centre filled with the pixel (splitX,
    // splitY). A negative split counts from the right or bottom edge.
    static void FillExtRect(CDC* dc, const RECT& rect, HBITMAP bitmap, int splitY, int splitX);
    // Mode 0: the bitmap unscaled, centred in rect; other modes write "Not support".
    static void DrawPicture(CDC* dc, HBITMAP bitmap, const RECT& rect, int mode);
    // 64 bands from first to second colour, left to right when horizontal,
    // else top to bottom.
    void FillGradient(HDC dc, const RECT& rect, COLORREF first, COLORREF second, bool horizontal);
    // Effects 1 to 6 are gradients, 7 to 15 shaded textures (SetShade); any
    // other number fills rect with color1.
    void FillEffect(HDC dc, unsigned effect, const RECT& rect, COLORREF color1, COLORREF color2, COLORREF color3,
                    BYTE granularity, BYTE highlight);
    // Makes the base picture an 8-bit W x H texture of the shade number:
    // palette from color3 (index 0) through color2 to color1 (255), blended
    // toward color1 by highlight percent, indices by the shade's formula.
    void SetShade(const RECT& rect, unsigned shade, BYTE granularity, BYTE highlight, COLORREF color1,
                  COLORREF color2, COLORREF color3);

    // Loads a picture file (type null) into *out, converted to bitsPerPixel
    // when that is 1 or more. 0 also when the file or resource is missing (out
    // unchanged); E_INVALIDARG for a null name or out; E_FAIL when it does not decode.
    static HRESULT LoadPicture(LPCTSTR type, LPCTSTR name, signed char bitsPerPixel, IPicture** out);
    // A DIB-section copy of a picture file; null on failure. The caller deletes it.
    static HBITMAP LoadPictureEx(LPCTSTR path);
    // A bitmap (.bmp) file as a bitmap; null on failure. The caller deletes it.
    static HBITMAP LoadBitmapPic(LPCTSTR path);
    static CSize GetBitmapSize(HBITMAP bitmap);

    // Which edge of the work area rc lies within 8 pixels of without touching
    // it: 4 bottom, 2 top, 1 left, 3 right (tested in that order), 0 none.
    static int NeedAdjustPos(const RECT& rc);
    // Moves rc onto the edges it is within 8 pixels of; 1 if it moved.
    static int AdjustPos(RECT& rc);

    // Paths split at '\\' or '/'.
    static bool FileExist(const char* path);
    // Points into path after its last '.'; the whole path without one.
    static const char* GetFileExt(const char* path);
    static std::string GetFileName(const char* path);
    static std::string GetFileNameNoExt(const char* path);
    static std::string GetFilePath(const char* path);
    static std::string GetFilePathNoExt(const char* path);
};
