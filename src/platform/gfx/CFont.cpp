/*
 * Turns a LOGFONT description into a Pango font description plus the values text drawing needs:
 * family, em size, width scale and a layout number. The other creation calls, member and free,
 * fill in or convert a LOGFONT and end in CFont::CreateFontIndirect, which does the real work.
 * That method computes everything in locals first, then releases the old resources, stores the new
 * ones and attaches a new handle. The table of layout numbers is shared by all fonts and guarded
 * by a mutex.
 */
#include "platform/gfx/CFont.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/gfx/FontFaces.h"
#include "platform/gfx/TextLayout.h"

namespace {

// A height of 0 asks for the default size: that of the dialog font.
constexpr double kDefaultEm = 11.0;

// Converts from Pango units to pixels. Returns 0 when there are no metrics, which the caller takes
// as a reason to leave the width unscaled.
double AverageCharWidth(const PangoFontDescription* desc)
{
    CairoPtr<PangoFontMetrics> m = TextLayout::FontMetrics(nullptr, desc);
    return m ? pango_font_metrics_get_approximate_char_width(m.get()) / double(PANGO_SCALE) : 0;
}

// One number per distinct way of laying text out, handed out on first sight.
unsigned Identity(const std::string& family, int weight, bool italic, double em, bool underline, bool strikeOut,
                  double widthScale)
{
    using Key = std::tuple<std::string, int, bool, double, bool, bool, double>;
    static std::mutex lock;
    static std::map<Key, unsigned> known;
    std::lock_guard<std::mutex> guard(lock);
    // The candidate number is the table size plus one, so the first key gets 1 and 0 stays free to
    // mean no font. A known key keeps its old number; entries are not removed, so no number is
    // reused.
    auto [it, added] = known.try_emplace(Key{family, weight, italic, em, underline, strikeOut, widthScale},
                                         static_cast<unsigned>(known.size() + 1));
    return it->second;
}

}  // namespace

// The base destructor could not reach this class's override, so the release has to happen here.
CFont::~CFont() { ReleaseResources(); }

void CFont::ReleaseResources()
{
    if (m_description) {
        pango_font_description_free(m_description);
        m_description = nullptr;
    }
    m_identity = 0;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return FALSE;
    LOGFONT copy = *lf;
    // The caller's array may be full with no NUL, and the name is read as a C string below.
    copy.lfFaceName[LF_FACESIZE - 1] = '\0';
    // Zero or negative means normal weight; others are held to 100..1000, so 50 becomes 100.
    const int weight = copy.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(copy.lfWeight, 100, 1000);
    const bool italic = copy.lfItalic != 0;
    std::string family = FontFaces::Resolve(copy.lfFaceName, copy.lfPitchAndFamily);
    double em = kDefaultEm;
    if (copy.lfHeight < 0)
        em = -static_cast<double>(copy.lfHeight);
    else if (copy.lfHeight > 0)
        em = FontFaces::EmForCellHeight(family, weight, italic, copy.lfHeight);
    em = std::min(em, 4096.0);

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in device units, so no screen resolution is applied to it.
    pango_font_description_set_absolute_size(desc, em * PANGO_SCALE);

    double widthScale = 1;
    // The width is measured on the unscaled font: asking for 12 where the natural average is 6
    // gives a scale of 2. Zero or negative widths keep 1.
    if (copy.lfWidth > 0) {
        double natural = AverageCharWidth(desc);
        if (natural > 0)
            widthScale = std::clamp(copy.lfWidth / natural, 0.05, 20.0);
    }

    // Must come before the assignments, since it frees m_description and zeroes m_identity.
    ReleaseResources();
    // Keeps the values as requested, not the adjusted weight or em, so GetLogFont returns the
    // caller's own numbers.
    m_logFont = copy;
    m_description = desc;
    m_family = std::move(family);
    m_em = em;
    m_widthScale = widthScale;
    // Uses m_family because family has been moved from. Escapement is left out, so fonts differing
    // only in rotation share a number.
    m_identity = Identity(m_family, weight, italic, em, copy.lfUnderline != 0, copy.lfStrikeOut != 0, widthScale);
    AttachNewHandle();
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT lf;
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC*)
{
    if (!lf)
        return FALSE;
    // The sign is dropped and the result negated to ask for an em height: 90 (9 points) gives 90 *
    // 96 / 720 = 12, stored as -12.
    LOGFONT copy = *lf;
    // Tenths of a point to a character height in pixels at 96 per inch.
    copy.lfHeight = -static_cast<LONG>(std::lround(std::abs(lf->lfHeight) * 96.0 / 720.0));
    return CreateFontIndirect(&copy);
}

int CFont::GetLogFont(LOGFONT* lf) const
{
    if (!lf || !m_hObject)
        return 0;
    *lf = m_logFont;
    return sizeof(LOGFONT);
}

int CFont::GetObject(int size, void* buffer) const
{
    if (!m_hObject)
        return 0;
    // A null buffer asks for the size needed; a buffer that is too small gets nothing, not a
    // partial copy.
    if (!buffer)
        return sizeof(LOGFONT);
    if (size < static_cast<int>(sizeof(LOGFONT)))
        return 0;
    std::memcpy(buffer, &m_logFont, sizeof(LOGFONT));
    return sizeof(LOGFONT);
}

CFont* CFont::FromHandle(HFONT font)
{
    // The cast yields null when the handle belongs to another kind of object.
    return dynamic_cast<CFont*>(CGdiObject::FromHandle(font));
}

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    auto* f = new CFont;
    f->CreateFontIndirect(lf);
    // The creation result is not tested here; a null from AdoptByHandle becomes a null handle.
    f = AdoptByHandle(f);
    return f ? static_cast<HFONT>(*f) : nullptr;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCTSTR faceName)
{
    auto* f = new CFont;
    f->CreateFont(height, width, escapement, orientation, weight, static_cast<BYTE>(italic),
                  static_cast<BYTE>(underline), static_cast<BYTE>(strikeOut), static_cast<BYTE>(charSet),
                  static_cast<BYTE>(outPrecision), static_cast<BYTE>(clipPrecision), static_cast<BYTE>(quality),
                  static_cast<BYTE>(pitchAndFamily), faceName);
    f = AdoptByHandle(f);
    return f ? static_cast<HFONT>(*f) : nullptr;
}
