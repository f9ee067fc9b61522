/*
 * Draws bitmaps, gradients and shaded textures, loads pictures from files, snaps rectangles to the
 * work area and splits paths. The bitmap functions measure their source first, give up on an empty
 * one and copy from it through a CBackBuffer. FillEffect chooses between FillGradient, which
 * paints straight to the DC, and SetShade, which rebuilds this object's own 8-bit picture for Draw
 * to copy out. LoadPicture reads and decodes a file and, on request, changes its depth with
 * ConvertDepth; LoadPictureEx builds on it to return a bare bitmap.
 */
#include "window/CZyTools.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/gfx/CBackBuffer.h"
#include "platform/gfx/ScopedGdiObject.h"
#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"
#include "platform/sys/SystemMetrics.h"
#include "style/ZyStyleValues.h"
#include "window/CZyPicture.h"
#include "window/CxImage.h"

namespace {

// The comparisons with this distance are strict: with the work area starting at 0, a left edge at
// 7 snaps and one at 8 does not. An edge lying outside the work area counts as near, however far
// out it is.
constexpr int kSnapDistance = 8;

// Width and height of a live bitmap; 0 x 0 otherwise.
CSize BitmapSize(HBITMAP bitmap)
{
    BITMAP info;
    // GetObject returns 0 for a handle that is no longer valid, so callers need only test for a
    // zero size.
    if (!bitmap || ::GetObject(bitmap, sizeof(info), &info) == 0)
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

// Integers 0 to 32767, as the shading formulas expect.
int Rand15()
{
    // Seeded once, on the first call, and shared by all later ones, so the textures differ from
    // run to run.
    static std::mt19937 engine{std::random_device{}()};
    return static_cast<int>(engine() & 0x7FFF);
}

// Weighted average of two colours, channel by channel, rounded down. The weights must not be
// negative and must add up to total, or a channel can leave 0 to 255 and be cut by the cast.
COLORREF Mix(COLORREF a, COLORREF b, int weightA, int weightB, int total)
{
    auto channel = [&](BYTE x, BYTE y) { return static_cast<BYTE>((x * weightA + y * weightB) / total); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

void SolidFill(HDC dc, const RECT& rect, COLORREF color)
{
    // The scoped object deletes the brush after the fill; a gradient creates up to 64 of them.
    ScopedGdiObject<HBRUSH> brush(::CreateSolidBrush(color));
    ::FillRect(dc, &rect, brush);
}

RECT WorkArea()
{
    RECT area;
    // If the work area cannot be queried, the full-screen client size placed at the origin stands
    // in for it.
    if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0))
        area = RECT{0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN)};
    return area;
}

void Move(RECT& rc, int dx, int dy)
{
    rc.left += dx;
    rc.right += dx;
    rc.top += dy;
    rc.bottom += dy;
}

// Gives npos when the path has neither separator; callers test for that before they add 1.
std::string::size_type LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

}  // namespace

// --- Filling from bitmaps ----------------------------------------------------

COLORREF CZyTools::ColorStrToRGB(std::string s) { return sarvo::ColorStrToRGB(std::move(s)); }
COLORREF CZyTools::InvertColor(COLORREF color) { return sarvo::InvertColor(color); }
COLORREF CZyTools::DarkenColor(COLORREF color, double factor) { return sarvo::DarkenColor(color, factor); }
COLORREF CZyTools::GrayColor(COLORREF color) { return sarvo::GrayColor(color); }
COLORREF CZyTools::GrayMirrorColor(COLORREF color) { return sarvo::GrayMirrorColor(color); }
void CZyTools::LowCase(std::string& s) { sarvo::LowCase(s); }

void CZyTools::FillRect(CDC* dc, const RECT& rect, HBITMAP bitmap, int mode)
{
    const CSize size = BitmapSize(bitmap);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Later divisions by size.cx and size.cy rely on this test for a non-empty bitmap.
    if (!dc || size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0 || (mode != 0 && mode != 1))
        return;
    CBackBuffer source(dc, CBitmap::FromHandle(bitmap));
    if (!source)
        return;
    if (mode == 1) {
        dc->StretchBlt(rect.left, rect.top, width, height, source.Dc(), 0, 0, size.cx, size.cy, SRCCOPY);
        return;
    }
    // Tiles are collected in a buffer of exactly the target size, which cuts off those that
    // overrun the right and bottom edges. The target then receives a single copy.
    CBackBuffer buffer(dc, width, height);
    if (!buffer)
        return;
    // The <= adds a tile for the remainder: a width of 100 with 30-pixel tiles gives columns 0 to
    // 3, the last starting at 90. When the size divides evenly, the extra tile falls outside the
    // buffer.
    for (int row = 0; row <= height / size.cy; ++row)
        for (int column = 0; column <= width / size.cx; ++column)
            buffer.Dc()->BitBlt(column * size.cx, row * size.cy, size.cx, size.cy, source.Dc(), 0, 0, SRCCOPY);
    dc->BitBlt(rect.left, rect.top, width, height, buffer.Dc(), 0, 0, SRCCOPY);
}

void CZyTools::FillExtRect(CDC* dc, const RECT& rect, HBITMAP bitmap, int splitY, int splitX)
{
    const CSize size = BitmapSize(bitmap);
    const int bw = size.cx;
    const int bh = size.cy;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!dc || bw <= 0 || bh <= 0 || width <= 0 || height <= 0)
        return;
    // A negative split is measured from the far edge: -10 in a bitmap 30 wide becomes 20.
    int sx = splitX < 0 ? splitX + bw : splitX;
    int sy = splitY < 0 ? splitY + bh : splitY;
    // A split outside the bitmap would copy mirrored or empty parts.
    sx = std::clamp(sx, 0, bw);
    sy = std::clamp(sy, 0, bh);

    CBackBuffer source(dc, CBitmap::FromHandle(bitmap));
    CBackBuffer buffer(dc, width, height);
    if (!source || !buffer)
        return;
    CDC* src = source.Dc();
    CDC* out = buffer.Dc();
    // Where the right and bottom parts begin in the target. With a bitmap 30 wide, sx 10 and a
    // target 100 wide, right is 80, and the 20 columns from sx onward end exactly at 100.
    const int right = width - bw + sx;
    const int bottom = height - bh + sy;

    // The four corners keep their size. In a target smaller than the bitmap they overlap, and the
    // later copies cover the earlier ones.
    out->BitBlt(0, 0, sx, sy, src, 0, 0, SRCCOPY);
    out->BitBlt(right, 0, bw - sx, sy, src, sx, 0, SRCCOPY);
    out->BitBlt(0, bottom, sx, bh - sy, src, 0, sy, SRCCOPY);
    out->BitBlt(right, bottom, bw - sx, bh - sy, src, sx, sy, SRCCOPY);

    // Fills the gap between the corners with copies of column sx, in the example x = 10 to 79. The
    // loop does not run when the target is no wider than the bitmap.
    for (int x = sx; x < sx + (width - bw); ++x) {
        out->BitBlt(x, 0, 1, sy, src, sx, 0, SRCCOPY);
        out->BitBlt(x, bottom, 1, bh - sy, src, sx, sy, SRCCOPY);
    }
    for (int y = sy; y < sy + (height - bh); ++y) {
        out->BitBlt(0, y, sx, 1, src, 0, sy, SRCCOPY);
        out->BitBlt(right, y, bw - sx, 1, src, sx, sy, SRCCOPY);
    }
    if (width > bw && height > bh) {
        // A split clamped to the bitmap's full width or height points just outside it; GetPixel
        // then returns CLR_INVALID and the centre is not filled.
        const COLORREF centre = src->GetPixel(sx, sy);
        if (centre != CLR_INVALID)
            out->FillSolidRect(sx, sy, width - bw, height - bh, centre);
    }
    dc->BitBlt(rect.left, rect.top, width, height, out, 0, 0, SRCCOPY);
}

void CZyTools::DrawPicture(CDC* dc, HBITMAP bitmap, const RECT& rect, int mode)
{
    const CSize size = BitmapSize(bitmap);
    if (!dc || size.cx <= 0 || size.cy <= 0)
        return;
    if (mode != 0) {
        RECT box{0, 0, size.cx, size.cy};
        dc->DrawText("Not support", -1, &box, DT_SINGLELINE);
        return;
    }
    CBackBuffer source(dc, CBitmap::FromHandle(bitmap));
    if (!source)
        return;
    // Centres the bitmap: 40 pixels wide in a 100-pixel rect starting at 10, it lands at 40. For a
    // bitmap larger than rect the offset is negative and it hangs over on both sides, since no
    // clipping is set here.
    const int x = rect.left + (rect.right - rect.left - size.cx) / 2;
    const int y = rect.top + (rect.bottom - rect.top - size.cy) / 2;
    dc->BitBlt(x, y, size.cx, size.cy, source.Dc(), 0, 0, SRCCOPY);
}

// --- Gradients and shaded textures -----------------------------------------

void CZyTools::FillGradient(HDC dc, const RECT& rect, COLORREF first, COLORREF second, bool horizontal)
{
    if (!dc)
        return;
    // 64-bit, so that multiplying by the band number cannot overflow for very large rectangles.
    const long long width = rect.right - rect.left;
    const long long height = rect.bottom - rect.top;
    for (int i = 0; i < 64; ++i) {
        RECT band = rect;
        if (horizontal) {
            // Both edges come from the same formula, so each band starts where the previous one
            // ended and rounding leaves no gaps. For a width of 100 the first bands are 0 to 1, 1
            // to 3 and 3 to 4.
            band.left = static_cast<LONG>(rect.left + i * width / 64);
            band.right = static_cast<LONG>(rect.left + (i + 1) * width / 64);
        } else {
            band.top = static_cast<LONG>(rect.top + i * height / 64);
            band.bottom = static_cast<LONG>(rect.top + (i + 1) * height / 64);
        }
        // With fewer than 64 pixels some bands round to nothing and need no brush.
        if (band.left == band.right || band.top == band.bottom)
            continue;
        // Band 0 is purely the first colour; band 63 still holds 1/64 of it, so the second colour
        // is approached but not quite reached.
        SolidFill(dc, band, Mix(first, second, 64 - i, i, 64));
    }
}

void CZyTools::FillEffect(HDC dc, unsigned effect, const RECT& rect, COLORREF color1, COLORREF color2,
                          COLORREF color3, BYTE granularity, BYTE highlight)
{
    if (!dc)
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Both halves share this edge, so an odd size leaves no gap: a width of 101 splits into 50 and
    // 51.
    const LONG midX = rect.left + width / 2;
    const LONG midY = rect.top + height / 2;
    const RECT leftHalf{rect.left, rect.top, midX, rect.bottom};
    const RECT rightHalf{midX, rect.top, rect.right, rect.bottom};
    const RECT topHalf{rect.left, rect.top, rect.right, midY};
    const RECT bottomHalf{rect.left, midY, rect.right, rect.bottom};
    switch (effect) {
    case 1: FillGradient(dc, rect, color1, color3, true); break;
    case 2: FillGradient(dc, rect, color1, color3, false); break;
    // Effects 3 and 4 run from color1 to color3 at the middle and back again.
    case 3:
        FillGradient(dc, leftHalf, color1, color3, true);
        FillGradient(dc, rightHalf, color3, color1, true);
        break;
    case 4:
        FillGradient(dc, topHalf, color1, color3, false);
        FillGradient(dc, bottomHalf, color3, color1, false);
        break;
    // Effects 5 and 6 use all three colours, with color2 at the middle.
    case 5:
        FillGradient(dc, leftHalf, color1, color2, true);
        FillGradient(dc, rightHalf, color2, color3, true);
        break;
    case 6:
        FillGradient(dc, topHalf, color1, color2, false);
        FillGradient(dc, bottomHalf, color2, color3, false);
        break;
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15:
        // The texture is built from the origin because it only needs the size of rect; Draw then
        // places it at the corner. This replaces whatever picture the object held before.
        SetShade(RECT{0, 0, width, height}, effect, granularity, highlight, color1, color2, color3);
        Draw(dc, rect.left, rect.top);
        break;
    default: SolidFill(dc, rect, color1); break;
    }
}

void CZyTools::SetShade(const RECT& rect, unsigned shade, BYTE granularity, BYTE highlight, COLORREF color1,
                        COLORREF color2, COLORREF color3)
{
    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    // The pixel loops below divide by W and H and write through GetBits, so nothing may run
    // without a created picture.
    if (!Create(W, H, 8))
        return;

    // Lower half of the palette: index 0 is color3, 64 an even mix and 128 color2.
    for (int i = 0; i <= 128; ++i) {
        COLORREF c = Mix(color3, color2, 128 - i, i, 128);
        SetPaletteIndex(static_cast<BYTE>(i), GetRValue(c), GetGValue(c), GetBValue(c));
    }
    // Upper half, ending with color1 at 255. It begins at 128 again, so that entry is overwritten
    // with a colour one step from color2 toward color1.
    for (int j = 1; j <= 128; ++j) {
        COLORREF c = Mix(color2, color1, 128 - j, j, 128);
        SetPaletteIndex(static_cast<BYTE>(127 + j), GetRValue(c), GetGValue(c), GetBValue(c));
    }
    // Must follow both loops, because it changes the palette entries they have set.
    BlendPalette(color1, highlight);

    const int g = granularity;
    // Scales Rand15 to about 0 to 2 * g, which noise then centres on 0. For g = 20, q is 819 and
    // 32767 / 819 is 40, so the noise runs from -20 to 20. The inner max prevents a division by
    // zero when g is 0.
    const int q = 32767 / std::max(2 * g, 1);
    auto noise = [&] { return Rand15() / q - g; };
    if (shade < 7 || shade > 15)
        return;

    BYTE* bits = GetBits();
    // Rows are addressed by their stored length in bytes, which can be larger than W because of
    // padding.
    const DWORD line = GetLineWidth();
    // (x, y) with y counted from the bottom row, as the pixel data is stored.
    auto at = [&](int x, int y) -> BYTE& { return bits[static_cast<size_t>(y) * line + x]; };
    // Keeps the low 8 bits, so an index beyond the palette wraps around: 260 becomes 4.
    auto put = [&](int x, int y, int value) { at(x, y) = static_cast<BYTE>(value & 0xFF); };
    // An S-shaped curve that keeps the sign and is flat around zero: 127 gives 125, but 64 only
    // 16. Shades built on it show a wide middle band near color2 and change quickly toward the
    // edges.
    auto cubed = [](int t) { return t * t * t / 128 / 128; };

    switch (shade) {
    case 7:
        // Pure noise around index 128, the middle of the palette.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                put(x, y, 128 + noise());
        break;
    case 8: {
        // Each of the two directions gets half of the range left after reserving g at both ends
        // for noise. With g = 20, a is 107, the sum stays within 0 to 214, and adding 20 and the
        // noise keeps it between 0 and 254. The index is highest at the top left.
        const int a = (255 - 2 * g) / 2;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                put(x, y, g + ((a * (W - x) / W + (a * y / H) % 256) % 256) + noise());
        break;
    }
    case 9: {
        // A straight vertical ramp from g in the bottom row up toward 255 - g at the top, so
        // color3 lies below and color1 above. The margin g at each end leaves room for the noise.
        const int a = 255 - 2 * g;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                put(x, y, a * y / H + g + noise());
        break;
    }
    case 10: {
        // The same ramp sideways, with the color1 end on the left.
        const int a = 255 - 2 * g;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                put(x, y, a * (W - x) / W + g + noise());
        break;
    }
    case 11:
        for (int y = 0; y < H; ++y) {
            // Maps the rows to about -127 to 127 for the cubic curve; the factor (128 - g) / 128
            // then shrinks the result to make room for noise.
            const int t = 255 * y / H - 127;
            for (int x = 0; x < W; ++x)
                put(x, y, cubed(t) * (128 - g) / 128 + 128 + noise());
        }
        break;
    case 12:
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int t = 255 * (W - x) / W - 127;
                put(x, y, cubed(t) * (128 - g) / 128 + 128 + noise());
            }
        break;
    case 13:
        for (int y = 0; y < H; ++y) {
            const int ty = 255 * y / H - 127;
            for (int x = 0; x < W; ++x) {
                const int tx = 255 * (W - x) / W - 127;
                // The two curves can add up to about 250 either way, twice what the palette has
                // room for, so the sum is limited before the noise is added.
                int v = (cubed(tx) + cubed(ty)) * (128 - g) / 128 + 128;
                // With a granularity above 127 the bounds cross; the upper one wins.
                v = std::min(std::max(v, g), 255 - g);
                put(x, y, v + noise());
            }
        }
        break;
    case 14: {
        for (int y = 0; y < H; ++y) {
            const int t = 255 * y / H - 127;
            for (int x = 0; x < W; ++x)
                put(x, y, cubed(t) * (64 - g) * 2 / 128 + 128 + noise());
        }
        // Widest extent of the curved margins at the left and right: a sixth of the width, at most
        // 16 pixels. It is 0 for widths below 6, and the tests on e below then prevent a division
        // by zero.
        const int e = std::min(W / 6, 16);
        const int quarter = H * H / 4;
        for (int r = 0; r < H; ++r) {
            // The margin's inner edge is a parabola over the rows. For W = 100, e is 16 and limit
            // is 34 in the middle row, growing to about 50 at the top and bottom, where the margin
            // vanishes.
            const int c = r - H / 2;
            // A picture one row high has no curve to follow.
            const int limit = (quarter ? e * c * c / quarter : 0) + W / 2 - e;
            for (int x = 0; x < W; ++x) {
                const int d = x - W / 2;
                // The right margin falls from the middle of the palette to near its color3 end at
                // the border; the left one below rises to the color1 end.
                if (e > 0 && d > limit)
                    put(x, r, (128 * (W - x) / e) % 256 + g);
                else if (e > 0 && d + limit < 0)
                    put(x, r, (255 - g) - (128 * x / e) % 256);
                // Runs for every pixel, since the margins just written carry no noise yet.
                put(x, r, at(x, r) + noise());
            }
        }
        break;
    }
    case 15: {
        Clear(0);
        // Divisors that scale Rand15 to the picture's size: for W = 100, stepX is 327 and 32767 /
        // 327 is 100. The max keeps them from becoming 0 for sides longer than 32767.
        const int stepX = std::max(32767 / W, 1);
        const int stepY = std::max(32767 / H, 1);
        const int stepN = std::max(32767 / std::min(W, H), 1);
        for (int stroke = 0; stroke < 200; ++stroke) {
            const int x0 = Rand15() / stepX;
            const int y0 = Rand15() / stepY;
            // Stroke lengths reach about half the shorter side.
            const int n = Rand15() / stepN / 2;
            // Stroke indices run from 0 to 40, since 32767 / 819 is 40.
            const BYTE k = static_cast<BYTE>(Rand15() / 819);
            for (int i = 0; i < n; ++i) {
                if (x0 - i >= 1 && y0 + i < H)
                    SetPixelIndex(x0 - i, y0 + i, k);
                if (x0 + i < W && y0 - i >= 1)
                    SetPixelIndex(W - x0 + i, y0 - i, k);
            }
        }
        // Leaves 40 indices for the strokes already drawn. With g = 20, a is 87, so strokes, both
        // ramps and noise reach at most 40 + 174 + 40 = 254. The noise is not centred here,
        // because the ramps start at 0 without a margin.
        const int a = (215 - 2 * g) / 2;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                put(x, y, at(x, y) + a * (W - x) / W + a * y / H + Rand15() / q);
        break;
    }
    default: break;
    }
}

// --- Pictures ---------------------------------------------------------------

namespace {

// A bitmap of the same picture at another depth (a DIB section; depths of 8
// bits or less get a palette spread evenly over the colours).
HBITMAP ConvertDepth(HBITMAP source, int bitsPerPixel)
{
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return nullptr;
    const CSize size = BitmapSize(source);
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    // BITMAPINFO declares a single colour entry, so the block is made large enough for 256. The
    // vector starts zeroed, which already makes entry 0 black for the 1-bit palette.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biWidth = size.cx;
    info->bmiHeader.biHeight = size.cy;
    info->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    RGBQUAD* palette = info->bmiColors;
    if (bitsPerPixel == 1) {
        palette[1] = RGBQUAD{255, 255, 255, 0};
    } else if (bitsPerPixel == 4) {
        static const BYTE standard[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                             {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                             {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                             {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        // The table holds red, green, blue, while RGBQUAD starts with blue, hence the reversed
        // indices.
        for (int i = 0; i < 16; ++i)
            palette[i] = RGBQUAD{standard[i][2], standard[i][1], standard[i][0], 0};
    } else if (bitsPerPixel == 8) {
        // A 6 x 6 x 6 colour cube, then greys.
        int i = 0;
        // Gives 216 entries with channel steps of 51, from 0 to 255, blue changing fastest.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    palette[i++] = RGBQUAD{static_cast<BYTE>(b * 51), static_cast<BYTE>(g * 51),
                                           static_cast<BYTE>(r * 51), 0};
        // The remaining 40 entries are greys from 8 to 8 + 39 * 6 = 242.
        for (int k = 0; i < 256; ++i, ++k) {
            const BYTE v = static_cast<BYTE>(8 + k * 6);
            palette[i] = RGBQUAD{v, v, v, 0};
        }
    }
    void* bits = nullptr;
    ScopedGdiObject<HBITMAP> copy(::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!copy)
        return nullptr;
    bool ok = false;
    {
        // BitBlt between the two bitmaps does the depth conversion. The inner block ends both
        // buffers before the copy is handed out.
        CBackBuffer from(nullptr, CBitmap::FromHandle(source));
        CBackBuffer to(nullptr, CBitmap::FromHandle(copy));
        ok = from && to && to.Dc()->BitBlt(0, 0, size.cx, size.cy, from.Dc(), 0, 0, SRCCOPY);
    }
    ::GdiFlush();
    return ok ? copy.release() : nullptr;
}

}  // namespace

HRESULT CZyTools::LoadPicture(LPCTSTR type, LPCTSTR name, signed char bitsPerPixel, IPicture** out)
{
    if (!name || !out)
        return E_INVALIDARG;
    // Programs here carry no resources: a resource is never found.
    if (type)
        return S_OK;
    // What is no regular file (a directory, a pipe, a device) does not open.
    const std::optional<std::string> data = sarvo::ReadRegularFile(sarvo::ToNativePath(name), CxImage::kMaxFileBytes);
    // Success with *out untouched means there was no file, so a caller must set its pointer to
    // null beforehand and test it afterwards, as LoadPictureEx does.
    if (!data)
        return S_OK;

    IPicture* picture = nullptr;
    if (FAILED(CZyPicture::LoadFromMemory(reinterpret_cast<const BYTE*>(data->data()), data->size(), &picture)) || !picture)
        return E_FAIL;
    // The caller takes over the picture's single reference.
    if (bitsPerPixel < 1) {
        *out = picture;
        return S_OK;
    }
    HBITMAP loaded = nullptr;
    picture->get_Handle(&loaded);
    // The loaded handle belongs to picture, so the conversion has to finish before the Release
    // below deletes that bitmap.
    ScopedGdiObject<HBITMAP> converted(ConvertDepth(loaded, bitsPerPixel));
    picture->Release();
    if (!converted)
        return E_FAIL;
    IPicture* result = nullptr;
    if (FAILED(CZyPicture::CreateFromBitmap(converted, true, &result)))
        return E_FAIL;
    // Given up only after the new picture has taken ownership; on the failure path above, the
    // scoped object still deletes the bitmap.
    converted.release();
    *out = result;
    return S_OK;
}

HBITMAP CZyTools::LoadPictureEx(LPCTSTR path)
{
    IPicture* picture = nullptr;
    if (FAILED(LoadPicture(nullptr, path, 0, &picture)) || !picture)
        return nullptr;
    HBITMAP bitmap = nullptr;
    picture->get_Handle(&bitmap);
    // The picture deletes its own bitmap on Release, so the caller gets an independent 32-bit
    // copy.
    HBITMAP copy = ConvertDepth(bitmap, 32);
    picture->Release();
    return copy;
}

HBITMAP CZyTools::LoadBitmapPic(LPCTSTR path)
{
    if (!path)
        return nullptr;
    CxImage image;
    if (!image.Load(path, CXIMAGE_FORMAT_BMP))
        return nullptr;
    return image.MakeBitmap(nullptr);
}

CSize CZyTools::GetBitmapSize(HBITMAP bitmap) { return BitmapSize(bitmap); }

// --- Work-area snapping -------------------------------------------------------

int CZyTools::NeedAdjustPos(const RECT& rc)
{
    const RECT area = WorkArea();
    // An edge that touches exactly is passed over, so another near edge can still be reported.
    // With the work area ending at 1000, a bottom of 995 gives 4, while 1000 and 992 do not.
    if (rc.bottom > area.bottom - kSnapDistance && rc.bottom != area.bottom)
        return 4;
    if (rc.top < area.top + kSnapDistance && rc.top != area.top)
        return 2;
    if (rc.left < area.left + kSnapDistance && rc.left != area.left)
        return 1;
    if (rc.right > area.right - kSnapDistance && rc.right != area.right)
        return 3;
    return 0;
}

int CZyTools::AdjustPos(RECT& rc)
{
    const RECT area = WorkArea();
    // Taken once, because Move shifts the rectangle without changing its size.
    const bool wider = rc.right - rc.left > area.right - area.left;
    bool moved = false;
    for (;;) {
        if (rc.left < area.left + kSnapDistance && rc.left != area.left) {
            Move(rc, area.left - rc.left, 0);
        } else if (rc.top < area.top + kSnapDistance && rc.top != area.top) {
            Move(rc, 0, area.top - rc.top);
        } else if (rc.right > area.right - kSnapDistance && rc.right != area.right &&
                   !(wider && rc.left == area.left)) {
            // A rectangle wider than the work area stays on its left edge; moving
            // it back to the right edge would undo that forever.
            Move(rc, area.right - rc.right, 0);
        } else if (rc.bottom > area.bottom - kSnapDistance && rc.bottom != area.bottom) {
            // Returns at once instead of testing again: a rectangle taller than the work area now
            // has its top outside, and another pass would move it back to the top edge.
            Move(rc, 0, area.bottom - rc.bottom);
            return 1;
        } else {
            return moved ? 1 : 0;
        }
        // Remembers the shift for the return value, since the pass that ends the loop finds
        // nothing left to move.
        moved = true;
    }
}

// --- File names -------------------------------------------------------------

bool CZyTools::FileExist(const char* path) { return path && sarvo::FileExist(path); }

const char* CZyTools::GetFileExt(const char* path)
{
    if (!path)
        return "";
    const char* dot = std::strrchr(path, '.');
    // The result points into the caller's string and is valid only as long as that string is.
    return dot ? dot + 1 : path;
}

std::string CZyTools::GetFileName(const char* path)
{
    const std::string p = path ? path : "";
    const auto sep = LastSeparator(p);
    // A path ending in a separator gives an empty name.
    return sep == std::string::npos ? p : p.substr(sep + 1);
}

std::string CZyTools::GetFilePath(const char* path)
{
    const std::string p = path ? path : "";
    const auto sep = LastSeparator(p);
    // The separator itself is dropped: "a/b.txt" gives "a". A bare file name gives an empty
    // string.
    return sep == std::string::npos ? std::string() : p.substr(0, sep);
}

std::string CZyTools::GetFilePathNoExt(const char* path)
{
    const std::string p = path ? path : "";
    const auto dot = p.rfind('.');
    // Keeps the directory and cuts at the last dot: "dir/a.txt" gives "dir/a". Without a dot the
    // result is empty, not the path.
    return dot == std::string::npos ? std::string() : p.substr(0, dot);
}

std::string CZyTools::GetFileNameNoExt(const char* path)
{
    const std::string p = path ? path : "";
    const auto sep = LastSeparator(p);
    const size_t start = sep == std::string::npos ? 0 : sep + 1;
    const auto dot = p.rfind('.');
    // An extension of more than four letters is part of the name.
    if (dot == std::string::npos || p.size() - dot > 5)
        return p.substr(start);
    if (dot < start)
        return std::string();
    // For "pics/a.jpeg" the name starts at 5 and the dot is at 6; the tail of 5 characters, dot
    // included, still counts as an extension, so the result is "a".
    return p.substr(start, dot - start);
}
