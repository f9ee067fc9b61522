#pragma once
// A kind of document the application opens, described by one text of
// "\n"-separated fields: window title, document name, new-file name, filter
// name, filter extension (".ext", several joined by ";"), file type id and
// file type name.

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CDocTemplate : public CObject {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    explicit CDocTemplate(LPCTSTR docStrings) : m_strDocStrings(docStrings) {}

    // The field's text (empty when the text has fewer fields); FALSE for an unknown index.
    virtual BOOL GetDocString(CString& out, enum DocStringIndex index) const;

protected:
    CString m_strDocStrings;
};
