#pragma once
// The application's document templates and the opening of documents.

#include <memory>
#include <vector>

#include "platform/core/CObject.h"
#include "platform/framework/CDocTemplate.h"

class CDocManager : public CObject {
public:
    // The manager owns the template.
    void AddDocTemplate(CDocTemplate* docTemplate);
    int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
    CDocTemplate* GetDocTemplate(int index) const;

    // Opens the document in path. The framework has no document classes of
    // its own: applications override this; the base opens nothing (FALSE).
    virtual BOOL OpenDocumentFile(LPCTSTR path);

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};
