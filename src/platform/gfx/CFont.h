#pragma once
// A font made from a LOGFONT description.

#include "platform/gfx/CGdiObject.h"

class CFont : public CGdiObject {
public:
    CFont() = default;
    ~CFont() override = default;

    BOOL CreateFontIndirect(const LOGFONT* lf);
    // Copies the description into *lf; returns the size copied, 0 when no font exists.
    int GetLogFont(LOGFONT* lf) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);

private:
    LOGFONT m_logFont{};
};
