#pragma once
// A device context: draws on a surface (a window's backing surface, or the
// bitmap selected into a memory context) with the selected pen, brush and
// font, limited to a clip region.
//
// Coordinates: logical points become DC points by the viewport and window
// origins (DC = logical + viewport origin - window origin); DC point (0, 0)
// lies at the device origin of the surface. Clip regions are in DC points.
// The window system gives a window's DC its visible part as the system clip;
// SelectClipRgn and friends narrow that further.
//
// Selected objects are held by handle: an object deleted while selected
// simply stops being used (the stock default takes its place).

#include <memory>

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CPen.h"
#include "platform/gfx/CRgn.h"
#include "platform/gfx/CSurface.h"

class CDC;
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

class CDC : public CObject {
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // The context behind a live handle, or null.
    static CDC* FromHandle(HDC dc);

    // --- What it draws on ---
    // A memory context with a one-pixel bitmap; select a bitmap to draw on it.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // Makes this object another name for a live context (both draw with the same state).
    BOOL Attach(HDC dc);
    HDC Detach();
    // Window contexts: draws on surface with DC point (0, 0) at origin, limited
    // to clip (DC points; null: the whole surface). Creates the handle if needed.
    BOOL AttachSurface(const CSurface& surface, POINT origin = POINT{}, const CRgn* clip = nullptr);
    // Replaces the system clip (DC points; null: no limit but the surface).
    void SetSystemClip(const CRgn* clip);
    // The surface drawn on (shared, not copied) and where DC point (0, 0) lies on it.
    CSurface GetSurface() const;
    POINT GetDeviceOrigin() const;
    bool IsMemoryDC() const;

    // --- Objects ---
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    virtual CFont* SelectObject(CFont* font);
    // Memory contexts only; a window context refuses bitmaps (null).
    CBitmap* SelectObject(CBitmap* bitmap);
    // Selecting a region sets the clip region; returns the region type.
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    HGDIOBJ GetCurrentObject(UINT type) const;

    // --- Attributes ---
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint GetWindowOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint GetBrushOrg() const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    int GetDeviceCaps(int index) const;

    // --- Clipping (regions in DC points, rectangles in logical points) ---
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(LPCRECT rect);
    int OffsetClipRgn(int dx, int dy);
    // Box of what can be drawn on, in logical points.
    int GetClipBox(LPRECT rect) const;
    // Copies the selected clip region into region; 0 when there is none.
    int GetClipRgn(CRgn* region) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT rect) const;

    // --- State ---
    int SaveDC();
    // A positive level restores that save, a negative one counts back (-1: the last).
    BOOL RestoreDC(int savedDC);

    // --- Lines and shapes (outlined with the pen, filled with the brush) ---
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // Draws from the current position up to, not including, the end point.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect);
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL RoundRect(LPCRECT rect, POINT ellipse);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect);

    // --- Fills ---
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect);
    // The dotted focus frame; drawing it twice removes it.
    void DrawFocusRect(LPCRECT rect);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL PaintRgn(CRgn* region);
    BOOL InvertRgn(CRgn* region);
    // The system's 3-D looks (EDGE_*/BF_*, DFC_*/DFCS_*).
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);

    // --- Pixels ---
    // Returns the colour set, or CLR_INVALID outside the clip.
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color) { return SetPixel(x, y, color) != CLR_INVALID; }
    // CLR_INVALID outside the clip or the surface.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // --- Bitmaps ---
    // Raster operations: any ternary code; SRCCOPY keeps the source's alpha,
    // the others give opaque pixels.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, BLENDFUNCTION blend);
    // Copies all but the pixels of the transparent colour.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, UINT transparentColor);
    // Draws part of a picture scaled into a logical rectangle, over what is there (alpha honoured).
    void DrawSurface(const CSurface& surface, const RECT& source, const RECT& target, bool smooth,
                     BYTE opacity = 255);

    // --- Text (UTF-8) ---
    // count -1: up to the NUL. Returns the text height (with DT_VCENTER or
    // DT_BOTTOM: from the rectangle's top to the text's bottom); DT_CALCRECT
    // only measures and sets the rectangle's right and bottom.
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const INT* widths);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextExtentPoint32(LPCTSTR text, int count, LPSIZE size) const;
    // Extents of every prefix: widths[i] is the width of the first i + 1 bytes
    // (all bytes of one UTF-8 character share the width up to its end); *fit
    // (when maxExtent >= 0) the number of bytes of whole characters that fit.
    BOOL GetTextExtentExPoint(LPCTSTR text, int count, int maxExtent, int* fit, int* widths, LPSIZE size) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;

    struct Impl;

private:
    friend struct Impl;
    friend HDC(::CreateCompatibleDC)(HDC);
    friend BOOL(::DeleteDC)(HDC);
    bool Select(CGdiObject* object, HGDIOBJ* old);

    std::shared_ptr<Impl> m_impl;
    bool m_attached = false;       // another object's context, borrowed through Attach
    bool m_ownedByHandle = false;  // made by ::CreateCompatibleDC; ::DeleteDC deletes it
};

// Free forms of the calls above. Contexts made by CreateCompatibleDC belong
// to their handle: DeleteDC frees them.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT flags);
int SetStretchBltMode(HDC dc, int mode);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old);
int GetDeviceCaps(HDC dc, int index);
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int GetClipBox(HDC dc, LPRECT rect);
int GetClipRgn(HDC dc, HRGN region);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int savedDC);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// brush may also be a system colour index plus one ((HBRUSH)(COLOR_WINDOW + 1)).
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC dc, HRGN region);
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend);
BOOL TransparentBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, UINT transparentColor);
int DrawText(HDC dc, LPCTSTR text, int count, LPRECT rect, UINT format);
BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int count);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count, const INT* widths);
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, LPSIZE size);
BOOL GetTextExtentExPoint(HDC dc, LPCTSTR text, int count, int maxExtent, int* fit, int* widths, LPSIZE size);
BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics);
