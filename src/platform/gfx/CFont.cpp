#include "platform/gfx/CFont.h"

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return FALSE;
    m_logFont = *lf;
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    AttachNewHandle();
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* lf) const
{
    if (!lf || !m_hObject)
        return 0;
    *lf = m_logFont;
    return sizeof(LOGFONT);
}

CFont* CFont::FromHandle(HFONT font)
{
    return dynamic_cast<CFont*>(CGdiObject::FromHandle(font));
}
