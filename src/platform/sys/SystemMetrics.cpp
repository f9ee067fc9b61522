/*
 * Answers questions about system colours, metrics, fonts and parameters, mostly from constant
 * tables. Sizes that depend on the screen are computed from a ScreenInfo, which an installable
 * provider function supplies on each request. SystemParametersInfo gathers its larger answers from
 * the metric, font and screen functions here, so that a changed table value shows up in both. The
 * provider is the shared state that can be replaced at run time, and a mutex guards it.
 */
#include "platform/sys/SystemMetrics.h"

#include <cstring>
#include <mutex>

#include "platform/gfx/CBrush.h"

namespace {

// The classic 3-D scheme: grey faces, white highlights, dark grey shadows, navy selection.
constexpr COLORREF kColours[COLOR_MAX_INDEX + 1] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // 25 (unused)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

// One row of the metric table; rows are found by their index field, so their order is free.
struct Metric {
    int index;
    int value;
};

// Fixed metrics; the screen-dependent ones are computed below.
constexpr Metric kMetrics[] = {
    {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},    {SM_CYCAPTION, 19},     {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},    {SM_CYDLGFRAME, 3},     {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},      {SM_CXICON, 32},       {SM_CYICON, 32},        {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},      {SM_CYMENU, 19},       {SM_CYKANJIWINDOW, 0},  {SM_MOUSEPRESENT, 1},
    {SM_CYVSCROLL, 16},     {SM_CXHSCROLL, 16},    {SM_DEBUG, 0},          {SM_SWAPBUTTON, 0},
    {SM_CXMIN, 112},        {SM_CYMIN, 27},        {SM_CXSIZE, 18},        {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},        {SM_CYFRAME, 4},       {SM_CXMINTRACK, 112},   {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4},    {SM_CYDOUBLECLK, 4},   {SM_CXICONSPACING, 75}, {SM_CYICONSPACING, 75},
    {SM_MENUDROPALIGNMENT, 0}, {SM_CMOUSEBUTTONS, 3}, {SM_CXEDGE, 2},      {SM_CYEDGE, 2},
    {SM_CXMINSPACING, 160}, {SM_CYMINSPACING, 24}, {SM_CXSMICON, 16},      {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15},   {SM_CXSMSIZE, 15},     {SM_CYSMSIZE, 15},      {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18},    {SM_CXDRAG, 4},        {SM_CYDRAG, 4},         {SM_CXMENUCHECK, 13},
    {SM_CYMENUCHECK, 13},   {SM_MOUSEWHEELPRESENT, 1}, {SM_XVIRTUALSCREEN, 0}, {SM_YVIRTUALSCREEN, 0},
    {SM_CMONITORS, 1},      {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1},
};

constexpr int kHoverTime = 400;
constexpr int kHoverSize = 4;
constexpr int kWheelLines = 3;

// Guards g_screenProvider, which one thread may replace while another reads it.
std::mutex g_screenLock;
std::function<ScreenInfo()> g_screenProvider;

}  // namespace

DWORD GetSysColor(int index)
{
    // Valid indexes run from 0 to COLOR_MAX_INDEX inclusive, which is why the table has one entry
    // more than that constant. Index 25 has no name but is accepted. An index out of range gives
    // 0, the same value as black.
    if (index < 0 || index > COLOR_MAX_INDEX)
        return 0;
    return kColours[index];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index > COLOR_MAX_INDEX)
        return nullptr;
    // The array is built on the first valid request, and concurrent first callers wait for that
    // one build. It is never freed, because callers may keep a brush for as long as the process
    // runs.
    static CBrush* brushes = [] {
        auto* b = new CBrush[COLOR_MAX_INDEX + 1];
        for (int i = 0; i <= COLOR_MAX_INDEX; ++i) {
            b[i].CreateSolidBrush(kColours[i]);
            MarkStockObject(&b[i]);
        }
        return b;
    }();
    return brushes[index];
}

void SetScreenInfoProvider(std::function<ScreenInfo()> provider)
{
    std::lock_guard<std::mutex> guard(g_screenLock);
    g_screenProvider = std::move(provider);
}

ScreenInfo GetScreenInfo()
{
    std::function<ScreenInfo()> provider;
    {
        std::lock_guard<std::mutex> guard(g_screenLock);
        // The function is copied under the lock and called after the lock is released. A provider
        // that itself calls GetScreenInfo or SetScreenInfoProvider would otherwise block on the
        // mutex this thread already holds. A provider that has just been replaced may therefore
        // still be finishing a call.
        provider = g_screenProvider;
    }
    return provider ? provider() : ScreenInfo();
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return GetScreenInfo().width;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return GetScreenInfo().height;
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CXMAXTRACK: {
        // The work area need not start at 0, so the width is the difference of its edges: left 50
        // and right 1280 give 1230.
        RECT w = GetScreenInfo().workArea;
        return w.right - w.left;
    }
    case SM_CYFULLSCREEN: {
        // The work area below a caption bar, as a maximised window's client area.
        RECT w = GetScreenInfo().workArea;
        // With the default screen this is 800 - 0 - 19 = 781.
        return w.bottom - w.top - GetSystemMetrics(SM_CYCAPTION);
    }
    case SM_CYMAXIMIZED:
    case SM_CYMAXTRACK: {
        RECT w = GetScreenInfo().workArea;
        return w.bottom - w.top;
    }
    default: break;
    }
    // A metric found in no row gives 0, which a caller cannot tell from a real 0 such as that of
    // SM_DEBUG.
    for (const Metric& m : kMetrics)
        if (m.index == index)
            return m.value;
    return 0;
}

LOGFONT SystemGuiLogFont()
{
    LOGFONT lf;
    // By the GDI convention a negative height gives the character height, without the internal
    // leading.
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "Sans");
    return lf;
}

// The action decides what data must point to: a RECT for the work area, a NONCLIENTMETRICS for the
// window metrics, a UINT for the mouse settings. The type cannot be checked here. An unknown
// action returns FALSE and leaves data untouched.
BOOL SystemParametersInfo(UINT action, UINT, void* data, UINT)
{
    if (!data)
        return FALSE;
    switch (action) {
    case SPI_GETWORKAREA:
        *static_cast<RECT*>(data) = GetScreenInfo().workArea;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* m = static_cast<NONCLIENTMETRICS*>(data);
        // The caller must fill in cbSize first. A smaller size is refused before anything is
        // written, because the answer is stored as one whole structure; after success cbSize holds
        // the size used here.
        if (m->cbSize < sizeof(NONCLIENTMETRICS))
            return FALSE;
        NONCLIENTMETRICS out;
        out.iBorderWidth = 1;
        out.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        out.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        out.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
        out.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
        out.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
        out.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
        out.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
        out.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
        out.lfCaptionFont = SystemGuiLogFont();
        out.lfCaptionFont.lfWeight = FW_BOLD;
        // Copied after the weight was set, so the small caption font is bold too.
        out.lfSmCaptionFont = out.lfCaptionFont;
        out.lfMenuFont = SystemGuiLogFont();
        out.lfStatusFont = SystemGuiLogFont();
        out.lfMessageFont = SystemGuiLogFont();
        *m = out;
        return TRUE;
    }
    case SPI_GETMOUSEHOVERTIME: *static_cast<UINT*>(data) = kHoverTime; return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT: *static_cast<UINT*>(data) = kHoverSize; return TRUE;
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(data) = kWheelLines; return TRUE;
    default: return FALSE;
    }
}
