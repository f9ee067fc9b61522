#pragma once
// A font made from a LOGFONT description. The face is found by fontconfig (a
// missing face falls back to the system sans, serif or monospace family); a
// negative height is the character (em) height in pixels, a positive one the
// cell height; escapement (tenths of a degree) rotates the text.

#include <string>

#include "platform/gfx/CGdiObject.h"

typedef struct _PangoFontDescription PangoFontDescription;

class CFont : public CGdiObject {
public:
    CFont() = default;
    ~CFont() override;

    BOOL CreateFontIndirect(const LOGFONT* lf);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    // pointSize in tenths of a point, at 96 pixels per inch.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, class CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lf, class CDC* dc = nullptr);
    // Copies the description into *lf; returns the size copied, 0 when no font exists.
    int GetLogFont(LOGFONT* lf) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
    int GetObjectType() const override { return OBJ_FONT; }
    int GetObject(int size, void* buffer) const override;

    // What the drawing code needs. The description is owned by the font.
    const PangoFontDescription* PangoDescription() const { return m_description; }
    const std::string& Family() const { return m_family; }
    double EmPixels() const { return m_em; }
    bool Underline() const { return m_logFont.lfUnderline != 0; }
    bool StrikeOut() const { return m_logFont.lfStrikeOut != 0; }
    // Counter-clockwise, in tenths of a degree.
    int Escapement() const { return m_logFont.lfEscapement; }
    // Horizontal scale that gives the requested average character width (1 when natural).
    double WidthScale() const { return m_widthScale; }
    // Equal for fonts that lay text out alike (family, weight, style, size,
    // underline, strike-out, width scale), so that their layouts can be shared;
    // 0 when no font exists.
    unsigned LayoutIdentity() const { return m_identity; }

protected:
    void ReleaseResources() override;

private:
    LOGFONT m_logFont{};
    PangoFontDescription* m_description = nullptr;
    std::string m_family;
    double m_em = 0;
    double m_widthScale = 1;
    unsigned m_identity = 0;
};

HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCTSTR faceName);
