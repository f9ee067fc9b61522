/*
 * Owns the application's document templates in the order they were added and yields null for an
 * index out of range.
 */
#include "platform/framework/CDocManager.h"

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate)
        m_templates.emplace_back(docTemplate);
}

CDocTemplate* CDocManager::GetDocTemplate(int index) const
{
    return index >= 0 && index < GetDocTemplateCount() ? m_templates[index].get() : nullptr;
}

BOOL CDocManager::OpenDocumentFile(LPCTSTR) { return FALSE; }
