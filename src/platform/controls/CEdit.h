#pragma once
// The framework's edit field: a CWnd over the "Edit" class. Positions are
// byte offsets into the UTF-8 text, on character boundaries.

#include "platform/controls/ControlDefs.h"
#include "platform/core/CString.h"
#include "platform/core/CWnd.h"

class CEdit : public CWnd {
public:
    CEdit() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    // Selection: start and end (end is where the caret is when they differ).
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    // Also scrolls the caret into view unless noScroll.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);

    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Cut();
    void Copy();
    void Paste();
    void Clear();

    // The most characters a user may enter (0: as many as fit in memory).
    void LimitText(int chars = 0);
    void SetLimitText(UINT chars);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void SetMargins(UINT left, UINT right);
    DWORD GetMargins() const;
    // The formatting rectangle the text is laid out in (client coordinates).
    void GetRect(LPRECT rect) const;
    void SetRect(LPCRECT rect);
    void SetRectNP(LPCRECT rect);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);

    int GetLineCount() const;
    int LineIndex(int line = -1) const;
    int LineFromChar(int pos = -1) const;
    int LineLength(int pos = -1) const;
    int GetLine(int line, LPTSTR buffer, int size) const;
    int GetFirstVisibleLine() const;
    void LineScroll(int lines, int chars = 0);
    CPoint PosFromChar(UINT pos) const;
    int CharFromPos(CPoint point) const;
};
