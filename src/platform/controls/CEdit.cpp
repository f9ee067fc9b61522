/*
 * Translates method calls into edit-control messages; text, selection, undo and margins are held
 * by the window itself, so it has to be created first. The work here lies in fitting arguments and
 * replies to the message parameters: widening signed values, splitting packed words, and passing
 * addresses for the control to fill.
 */
#include "platform/controls/CEdit.h"

#include <algorithm>
#include <cstring>

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::Create(WC_EDIT, nullptr, style, rect, parent, id);
}

BOOL CEdit::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::CreateEx(exStyle, WC_EDIT, nullptr, style, rect, parent, id);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

void CEdit::GetSel(int& start, int& end) const
{
    // The one-value form has 16 bits for each end. Here the control fills two full DWORDs through
    // the addresses, so a selection ending at 70000 comes back whole.
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    // Widening through INT_PTR keeps the sign: -1 arrives with all bits set, which removes the
    // selection, and start 0 with end -1 selects all the text.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::SetSel(DWORD selection, BOOL noScroll)
{
    // The casts to short turn a half of 0xFFFF back into -1, so 0xFFFF0000 means start 0, end -1.
    // Offsets above 32767 need the two-int form.
    SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    SendMessage(EM_REPLACESEL, canUndo ? TRUE : FALSE, reinterpret_cast<LPARAM>(text));
}

BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }

BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }

void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }

void CEdit::Cut() { SendMessage(WM_CUT); }

void CEdit::Copy() { SendMessage(WM_COPY); }

void CEdit::Paste() { SendMessage(WM_PASTE); }

void CEdit::Clear() { SendMessage(WM_CLEAR); }

void CEdit::LimitText(int chars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars)); }

void CEdit::SetLimitText(UINT chars) { SendMessage(EM_SETLIMITTEXT, chars); }

UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE)); }

void CEdit::SetMargins(UINT left, UINT right)
{
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

DWORD CEdit::GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }

void CEdit::GetRect(LPRECT rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }

void CEdit::SetRect(LPCRECT rect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }

void CEdit::SetRectNP(LPCRECT rect) { SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(rect)); }

BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }

void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, modified ? TRUE : FALSE); }

int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }

int CEdit::LineIndex(int line) const
{
    // -1 asks for the line that holds the caret.
    return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(static_cast<INT_PTR>(line))));
}

int CEdit::LineFromChar(int pos) const
{
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(static_cast<INT_PTR>(pos))));
}

int CEdit::LineLength(int pos) const
{
    return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(static_cast<INT_PTR>(pos))));
}

int CEdit::GetLine(int line, LPTSTR buffer, int size) const
{
    // The message takes the buffer's size from its first WORD, so there must be room for that
    // before any text is copied.
    if (!buffer || size < static_cast<int>(sizeof(WORD)))
        return 0;
    // A size of 70000 is capped at 65535; a bare cast would wrap it to 4464.
    WORD room = static_cast<WORD>(std::min(size, 0xFFFF));
    std::memcpy(buffer, &room, sizeof room);
    return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}

int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }

void CEdit::LineScroll(int lines, int chars) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines); }

CPoint CEdit::PosFromChar(UINT pos) const
{
    auto r = static_cast<DWORD>(SendMessage(EM_POSFROMCHAR, pos));
    // Text scrolled out to the left or above has negative coordinates: 0xFFF6 has to become -10,
    // not 65526.
    return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}

int CEdit::CharFromPos(CPoint point) const
{
    return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y)));
}
