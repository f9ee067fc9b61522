/*
 * Runs a text field from a byte string, an anchor and a caret offset into it, and a table of
 * laid-out lines. Typing, clipboard edits and EM_REPLACESEL meet in Replace, which applies the
 * limit and saves the undo step; WM_SETTEXT and Undo set the text themselves, and all of them end
 * in Changed, which lays out, scrolls and repaints. Painting, hit testing and caret movement read
 * the same line table, so Relayout must run after a change of text, font, margins or wrapping.
 * Widths come from a private DC, into which Measure must first select the current font.
 */
#include "platform/controls/NativeEdit.h"

#include <algorithm>
#include <cstring>

#include <pango/pango.h>

#include "platform/controls/EditText.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/sys/Process.h"
#include "platform/sys/SystemMetrics.h"

namespace sarvo::controls {

namespace {

constexpr UINT_PTR kCaretTimer = 0x5A7C0001;

// The high bit of the key state means held down, which makes the returned SHORT negative.
bool Pressed(int vk) { return ::GetKeyState(vk) < 0; }

// What the clipboard gives, as this field holds it: newlines only, and for a
// single line only what comes before the first break.
std::string ForField(std::string text, bool multiLine)
{
    if (!multiLine) {
        size_t cut = text.find_first_of("\r\n");
        if (cut != std::string::npos)
            text.resize(cut);
        return text;
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A \r\n pair and a lone \r each become one newline: "a\r\nb\rc" comes out as "a\nb\nc".
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void NativeEdit::Register() { RegisterControlClass<NativeEdit>(WC_EDIT, CS_DBLCLKS | CS_GLOBALCLASS, IDC_IBEAM); }

NativeEdit::NativeEdit(HWND hwnd, const CREATESTRUCT& cs) : NativeControl(hwnd), m_measure(std::make_unique<CDC>())
{
    m_measure->CreateCompatibleDC(nullptr);
    if (cs.lpszName)
        m_text = cs.lpszName;
    // Leaves at least one entry in m_lines, which PosAt, KeyDown and others index without checking
    // for an empty table.
    Relayout();
}

// Defined here because deleting the CDC held by m_measure needs its complete type.
NativeEdit::~NativeEdit() = default;

void NativeEdit::FreeDescription::operator()(PangoFontDescription* p) const { pango_font_description_free(p); }

// ---------------------------------------------------------------- layout

CDC& NativeEdit::Measure()
{
    // Selected afresh on each call, since WM_SETFONT can change what Font returns. TextWidth and
    // the methods built on it measure with whatever is selected and do not call this themselves.
    m_measure->SelectObject(Font());
    return *m_measure;
}

std::string NativeEdit::Shown(size_t from, size_t to) const
{
    if (to <= from)
        return {};
    if (!Masked())
        return m_text.substr(from, to - from);
    std::string mask;
    for (size_t n = EditText::Count(m_text, from, to); n > 0; --n)
        mask += m_mask;
    return mask;
}

int NativeEdit::TextWidth(size_t from, size_t to)
{
    if (to <= from)
        return 0;
    // Measures the mask instead of the real text, so the caret and the selection line up with what
    // Paint draws through Shown.
    if (Masked()) {
        std::string shown = Shown(from, to);
        return m_measure->GetTextExtent(shown.data(), static_cast<int>(shown.size())).cx;
    }
    return m_measure->GetTextExtent(m_text.data() + from, static_cast<int>(to - from)).cx;
}

RECT NativeEdit::TextRect() const
{
    // A rectangle from EM_SETRECT replaces both the client area and the margins, until WM_SIZE or
    // a null EM_SETRECT clears m_rectSet.
    if (m_rectSet)
        return m_rect;
    RECT r;
    ::GetClientRect(m_hwnd, &r);
    r.left += m_leftMargin;
    // Margins wider than the window give an empty rectangle, not a negative width: in a client
    // area 10 wide with margins of 8 and 8, right becomes max(8, 2) = 8.
    r.right = std::max(r.left, r.right - m_rightMargin);
    return r;
}

void NativeEdit::Relayout()
{
    // A value of -1 marks the widest line as not measured yet; ScrollToCaret measures it when a
    // scrolled field needs it.
    m_widest = -1;
    CDC& dc = Measure();
    const PangoFontDescription* font = Font()->PangoDescription();
    // Relayout runs on each edit, so the line height is kept until the font description differs
    // from the saved copy. Without a description it is measured every time.
    if (!font || !m_lineHeightFont || !pango_font_description_equal(font, m_lineHeightFont.get())) {
        TEXTMETRIC tm;
        if (dc.GetTextMetrics(&tm) && tm.tmHeight > 0)
            m_lineHeight = tm.tmHeight;
        m_lineHeightFont.reset(font ? pango_font_description_copy(font) : nullptr);
    }
    m_lines.clear();
    const size_t len = m_text.size();
    if (!Multi()) {
        // A line shows the bytes from start up to end, and next is where the following line
        // begins. A single-line field is one such line, whatever its text holds.
        m_lines.push_back(Line{0, len, len});
        return;
    }
    const bool wrap = !(Style() & ES_AUTOHSCROLL);
    RECT r = TextRect();
    const int width = r.right - r.left;
    size_t p = 0;
    // Each newline closes a paragraph, and text ending in one gets an empty last line for the
    // caret: "ab\n" gives {0, 2, 3} and {3, 3, 3}.
    while (true) {
        size_t brk = m_text.find('\n', p);
        size_t end = brk == std::string::npos ? len : brk;
        // WM_SETTEXT stores text as it comes, so a \r may stand before the newline. It stays in
        // the text but is left out of the line shown.
        if (end > p && m_text[end - 1] == '\r')
            --end;
        size_t next = brk == std::string::npos ? len : brk + 1;
        if (wrap && width > 0)
            Wrap(p, end, next, width);
        else
            m_lines.push_back(Line{p, end, next});
        if (brk == std::string::npos)
            break;
        p = next;
    }
}

// Splits one paragraph, from start to end, into lines that fit width, and gives the last of them
// the paragraph's own next. Needs the font selected by Measure. An empty paragraph still yields
// one empty line.
void NativeEdit::Wrap(size_t start, size_t end, size_t next, int width)
{
    std::vector<size_t> bounds;  // character boundaries after s, up to the paragraph's end
    size_t s = start;
    while (true) {
        if (s >= end) {
            m_lines.push_back(Line{s, end, next});
            return;
        }
        bounds.clear();
        for (size_t b = EditText::Next(m_text, s); b <= end; b = EditText::Next(m_text, b)) {
            bounds.push_back(b);
            if (b == end)
                break;
        }
        // The longest run that fits, found by halving: text widths grow with the run.
        size_t lo = 0, hi = bounds.size();
        // Runs before lo fit and runs from hi on do not. With five boundaries of which three fit,
        // lo and hi go from 0, 5 to 3, 5, then 3, 4 and 3, 3, and bounds[2] is the longest that
        // fits.
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (TextWidth(s, bounds[mid]) <= width)
                lo = mid + 1;
            else
                hi = mid;
        }
        const size_t fit = lo == 0 ? s : bounds[lo - 1];
        if (fit >= end) {
            m_lines.push_back(Line{s, end, next});
            return;
        }
        size_t cut = fit;
        if (m_text[fit] == ' ' || m_text[fit] == '\t') {
            // Spaces may run past the edge; the next line starts with the next word.
            while (cut < end && (m_text[cut] == ' ' || m_text[cut] == '\t'))
                ++cut;
        } else {
            // Goes back to just after the last blank: in "one two" with room for "one t", fit is 5
            // and cut moves to 4, so "two" starts the next line.
            while (cut > s && m_text[cut - 1] != ' ' && m_text[cut - 1] != '\t')
                --cut;
            // If not even one character fits, one is taken all the same; otherwise s would stay
            // where it is and the loop would not end.
            if (cut == s)
                cut = fit > s ? fit : EditText::Next(m_text, s);  // a word longer than the line
        }
        // The skipped blanks reached the end of the paragraph, so no further line is needed and
        // this one carries next.
        if (cut >= end) {
            m_lines.push_back(Line{s, end, next});
            return;
        }
        // Equal end and next mark a line broken by wrapping, as a newline would leave next beyond
        // end. The last line of the text has them equal too, so code that relies on the mark also
        // checks that more text follows.
        m_lines.push_back(Line{s, cut, cut});
        s = cut;
    }
}

size_t NativeEdit::LineOf(size_t pos) const
{
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), pos,
                               [](size_t p, const Line& l) { return p < l.start; });
    if (it == m_lines.begin())
        return 0;
    return static_cast<size_t>(it - m_lines.begin()) - 1;
}

int NativeEdit::XOf(const Line& line, size_t pos)
{
    pos = std::clamp(pos, line.start, line.end);
    return TextWidth(line.start, pos);
}

int NativeEdit::LineLeft(const Line& line)
{
    RECT r = TextRect();
    int left = r.left - m_scrollX;
    DWORD align = Style() & (ES_CENTER | ES_RIGHT);
    // Alignment moves a line only when it is narrower than the area, so the start of a longer one
    // can still be scrolled into view. With 30 pixels to spare, a centred line moves by 15 and a
    // right-aligned one by 30.
    if (align) {
        int room = (r.right - r.left) - TextWidth(line.start, line.end);
        if (room > 0)
            left += (align & ES_CENTER) ? room / 2 : room;
    }
    return left;
}

int NativeEdit::LineTop(size_t index) const
{
    RECT r = TextRect();
    return r.top + (static_cast<int>(index) - static_cast<int>(m_firstLine)) * m_lineHeight;
}

// Here x counts from the left edge of the line, not of the window. A click goes to the nearer side
// of a character: with edges at 0 and 10, x = 4 gives the position before it and x = 5 the one
// after.
size_t NativeEdit::PosInLine(const Line& line, int x)
{
    size_t at = line.start;
    int prev = 0;
    while (at < line.end) {
        size_t next = EditText::Next(m_text, at);
        int w = TextWidth(line.start, std::min(next, line.end));
        if (x < (prev + w + 1) / 2)
            return at;
        prev = w;
        at = next;
    }
    // A wrapped line ends where the next begins: stay on this one.
    if (line.end == line.next && line.end < m_text.size() && line.end > line.start)
        return EditText::Prev(m_text, line.end);
    return line.end;
}

size_t NativeEdit::PosAt(POINT client)
{
    Measure();
    size_t index = 0;
    if (Multi() && !m_lines.empty()) {
        RECT r = TextRect();
        int row = client.y - r.top;
        // Rows above the area round away from zero, since plain division would put the nearest of
        // them in row 0. With a height of 16, y = -1 is row -1 and y = -17 is row -2, so dragging
        // above the field reaches the lines scrolled out.
        long line = static_cast<long>(m_firstLine) + (row < 0 ? -1 - (-row - 1) / m_lineHeight : row / m_lineHeight);
        index = static_cast<size_t>(std::clamp<long>(line, 0, static_cast<long>(m_lines.size()) - 1));
    }
    const Line& line = m_lines[index];
    return PosInLine(line, client.x - LineLeft(line));
}

int NativeEdit::VisibleLines() const
{
    RECT r = TextRect();
    // Counts whole lines and gives at least 1, so paging still moves in a field lower than one
    // line: 100 pixels at a height of 16 give 6.
    return std::max(1, static_cast<int>(r.bottom - r.top) / std::max(1, m_lineHeight));
}

void NativeEdit::ScrollToCaret()
{
    if (m_lines.empty())
        Relayout();
    Measure();
    RECT r = TextRect();
    const int width = r.right - r.left;
    const size_t index = LineOf(m_caret);
    const Line& line = m_lines[index];
    const bool sideways = !Multi() || (Style() & ES_AUTOHSCROLL);
    if (sideways && width > 0) {
        // The caret's place as if nothing were scrolled: LineLeft has m_scrollX taken off, so it
        // is added back.
        int x = LineLeft(line) + m_scrollX - r.left + XOf(line, m_caret);
        // Scrolls a quarter of the width further than needed, so that moving on does not scroll at
        // every step. With width 100, scroll 0 and x = 250 the new scroll is 250 - 100 + 1 + 25 =
        // 176, before the limits below.
        if (x < m_scrollX)
            m_scrollX = x - width / 4;
        else if (x > m_scrollX + width - 1)
            m_scrollX = x - width + 1 + width / 4;
        // Keeps the caret pixel inside the area even if the scroll position was left over from
        // another width or text.
        m_scrollX = std::clamp(m_scrollX, x - width + 1, x);
        // Scrolled at all, no further than the widest line allows; that width
        // is measured once per layout (a long line is not measured per key).
        if (m_scrollX > 0) {
            if (m_widest < 0) {
                m_widest = 0;
                for (const Line& l : m_lines)
                    m_widest = std::max(m_widest, TextWidth(l.start, l.end));
            }
            // One pixel beyond the widest line stays reachable for the caret: a widest line of 250
            // in a width of 100 stops the scroll at 151.
            m_scrollX = std::min(m_scrollX, std::max(0, m_widest + 1 - width));
        } else {
            m_scrollX = 0;
        }
    } else {
        m_scrollX = 0;
    }
    if (Multi()) {
        const size_t visible = static_cast<size_t>(VisibleLines());
        if (index < m_firstLine)
            m_firstLine = index;
        else if (index >= m_firstLine + visible)
            m_firstLine = index - visible + 1;
        // After text was removed, pulls the view back so that no empty rows show below the last
        // line while lines are hidden above.
        m_firstLine = std::min(m_firstLine, m_lines.size() > visible ? m_lines.size() - visible : 0);
    } else {
        m_firstLine = 0;
    }
}

RECT NativeEdit::CaretRect()
{
    Measure();
    const size_t index = LineOf(m_caret);
    const Line& line = m_lines[index];
    int x = LineLeft(line) + XOf(line, m_caret);
    int y = LineTop(index);
    return RECT{x, y, x + 1, y + m_lineHeight};
}

// ---------------------------------------------------------------- editing

bool NativeEdit::Replace(size_t from, size_t to, std::string text, Change kind)
{
    // The range is in bytes, and a reversed one collapses to from. False means the text is
    // unchanged. True does not mean the control still exists, because Changed notifies the parent;
    // a caller that goes on must ask Dead, as EM_REPLACESEL does.
    from = EditText::Snap(m_text, from);
    to = std::max(from, EditText::Snap(m_text, to));
    if (kind != Change::Undo)
        text = ForField(std::move(text), Multi());
    // The range being replaced does not count against the limit: with a limit of 10 and 8 in the
    // field, 3 of them selected, 5 are kept and 5 may come in. Text already over the limit leaves
    // a room of 0 instead of wrapping around.
    const size_t kept = EditText::Count(m_text) - EditText::Count(m_text, from, to);
    const size_t room = m_limit > kept ? m_limit - kept : 0;
    if (EditText::Count(text) > room) {
        text.resize(EditText::BytesOf(text, room));
        if (!NotifyCommand(EN_MAXTEXT))
            return false;
        // What still fits goes in, and a selection is still removed. The beep is for an edit with
        // nothing left to do.
        if (text.empty() && from == to) {
            ::MessageBeep(0);
            return false;
        }
    }
    if (text.empty() && from == to)
        return false;
    // Typing and pasting are held to the width; deletions and EM_REPLACESEL are not.
    if (!Multi() && !(Style() & ES_AUTOHSCROLL) && (kind == Change::Typing || kind == Change::Paste)) {
        // Without sideways scrolling a single line takes only what fits.
        std::string after = m_text;
        after.replace(from, to - from, text);
        if (Masked()) {
            std::string mask;
            for (size_t n = EditText::Count(after); n > 0; --n)
                mask += m_mask;
            after.swap(mask);
        }
        RECT r = TextRect();
        if (Measure().GetTextExtent(after.data(), static_cast<int>(after.size())).cx > r.right - r.left) {
            ::MessageBeep(0);
            return false;
        }
    }
    // Typing in one run shares the snapshot taken before its first key, so undoing after "abc"
    // removes all three letters. Select sets m_last to None, so moving the caret in between starts
    // a new step.
    const bool merge = kind == Change::Typing && m_last == Change::Typing && from == to && from == m_caret;
    if (!merge && kind != Change::Undo) {
        m_undo = Snapshot{m_text, m_anchor, m_caret};
        m_canUndo = true;
    }
    m_text.replace(from, to - from, text);
    m_anchor = m_caret = from + text.size();
    m_last = kind;
    m_modified = true;
    // An edit forgets the column that the up and down keys aim for.
    m_goalX = -1;
    Changed(true);
    return true;
}

void NativeEdit::Changed(bool notify)
{
    // The order matters: scrolling reads the new lines, and RestartBlink works out the caret
    // rectangle from the new scroll position.
    Relayout();
    ScrollToCaret();
    // The window's own copy, for whatever reads it without asking the field.
    ::DefWindowProc(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_text.c_str()));
    RestartBlink();
    // EN_UPDATE goes out before the repaint and EN_CHANGE after it. The parent may destroy the
    // control during either, so nothing is touched after a false.
    if (notify && !NotifyCommand(EN_UPDATE))
        return;
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    // Without notify, as for WM_SETTEXT on a multi-line field, the parent hears nothing and the
    // repaint waits for its turn.
    if (!notify)
        return;
    // Painted from the top-level window down: a parent still to be painted
    // would otherwise cover the field again.
    ::UpdateWindow(::GetAncestor(m_hwnd, GA_ROOT));
    // Painting asks the parent for colours, so its code has run and the control may be gone by
    // now.
    if (!Dead())
        NotifyCommand(EN_CHANGE);
}

void NativeEdit::Select(size_t anchor, size_t caret)
{
    // The caret may lie before the anchor, as after selecting backwards; SelStart and SelEnd serve
    // code that needs the range. This does not scroll, so callers that want the caret in view call
    // ScrollToCaret afterwards.
    m_anchor = EditText::Snap(m_text, anchor);
    m_caret = EditText::Snap(m_text, caret);
    m_last = Change::None;
    RestartBlink();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

void NativeEdit::MoveCaret(size_t pos, bool extend)
{
    Select(extend ? m_anchor : pos, pos);
    ScrollToCaret();
}

void NativeEdit::RestartBlink()
{
    if (!Focused())
        return;
    if (!m_caretOn) {
        m_caretOn = true;
        RECT c = CaretRect();
        ::InvalidateRect(m_hwnd, &c, FALSE);
    }
    // Setting a timer again under the same id restarts its interval, so the caret stays lit for a
    // full period after each move or key.
    StartTimer(kCaretTimer, kBlinkMs);
}

void NativeEdit::OnTimerTick(UINT_PTR id)
{
    if (id != kCaretTimer)
        return;
    if (!Focused()) {
        StopTimer(kCaretTimer);
        return;
    }
    m_caretOn = !m_caretOn;
    RECT c = CaretRect();
    ::InvalidateRect(m_hwnd, &c, FALSE);
}

void NativeEdit::Copy()
{
    if (HasSel() && !Masked())  // a password never leaves its field
        sarvo::SetClipboardText(m_text.substr(SelStart(), SelEnd() - SelStart()));
}

void NativeEdit::Cut()
{
    // Copy puts nothing on the clipboard for a masked field, so cutting there would lose the text.
    if (ReadOnly() || !HasSel() || Masked())
        return;
    Copy();
    Replace(SelStart(), SelEnd(), std::string(), Change::Delete);
}

void NativeEdit::Paste()
{
    if (ReadOnly() || !sarvo::HasClipboardText())
        return;
    Replace(SelStart(), SelEnd(), sarvo::GetClipboardText(), Change::Paste);
}

void NativeEdit::Clear()
{
    if (!ReadOnly() && HasSel())
        Replace(SelStart(), SelEnd(), std::string(), Change::Delete);
}

bool NativeEdit::Undo()
{
    if (!m_canUndo)
        return false;
    // One step, which undoes itself: a second undo brings the change back.
    Snapshot now{m_text, m_anchor, m_caret};
    m_text = m_undo.text;
    m_anchor = EditText::Snap(m_text, m_undo.anchor);
    m_caret = EditText::Snap(m_text, m_undo.caret);
    m_undo = std::move(now);
    // Keeps the next typed character from joining the run before the undo, so it saves a step of
    // its own.
    m_last = Change::Undo;
    m_modified = true;
    m_goalX = -1;
    Changed(true);
    return true;
}

void NativeEdit::SetMargins(UINT which, int left, int right)
{
    // Tested before the margin flags, since this value has both of their bits set. Half the
    // average character width is used: 7 gives 3, with a minimum of 1, and 2 if the font cannot be
    // measured.
    if (which == EC_USEFONTINFO) {
        TEXTMETRIC tm;
        int m = Measure().GetTextMetrics(&tm) ? std::max<int>(1, tm.tmAveCharWidth / 2) : 2;
        m_leftMargin = m_rightMargin = m;
        // Remembered so that WM_SETFONT works the margins out again for the new font; margins
        // given in pixels stay as they are.
        m_fontMargins = true;
    } else {
        if (which & EC_LEFTMARGIN)
            m_leftMargin = std::max(0, left);
        if (which & EC_RIGHTMARGIN)
            m_rightMargin = std::max(0, right);
        m_fontMargins = false;
    }
    Relayout();
    ScrollToCaret();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

void NativeEdit::KeyDown(UINT vk)
{
    const bool shift = Pressed(VK_SHIFT);
    // Ctrl together with Alt is how AltGr arrives, and that types characters, so it must not
    // trigger the shortcuts.
    const bool ctrl = Pressed(VK_CONTROL) && !Pressed(VK_MENU);
    Measure();
    const size_t index = LineOf(m_caret);
    const Line line = m_lines[index];
    auto vertical = [&](long lines) {
        if (!Multi()) {
            MoveCaret(lines < 0 ? EditText::Prev(m_text, m_caret) : EditText::Next(m_text, m_caret), shift);
            return;
        }
        if (m_goalX < 0)
            m_goalX = XOf(line, m_caret) + LineLeft(line);
        long target = std::clamp<long>(static_cast<long>(index) + lines, 0, static_cast<long>(m_lines.size()) - 1);
        const Line& to = m_lines[static_cast<size_t>(target)];
        int goal = m_goalX;
        MoveCaret(PosInLine(to, goal - LineLeft(to)), shift);
        m_goalX = goal;
    };
    switch (vk) {
    case VK_LEFT:
        m_goalX = -1;
        // An arrow without Shift first drops the selection at the edge it points to: with 3 to 7
        // selected, Left puts the caret at 3 and Right at 7.
        if (HasSel() && !shift)
            MoveCaret(SelStart(), false);
        else
            MoveCaret(ctrl ? EditText::WordLeft(m_text, m_caret) : EditText::Prev(m_text, m_caret), shift);
        break;
    case VK_RIGHT:
        m_goalX = -1;
        if (HasSel() && !shift)
            MoveCaret(SelEnd(), false);
        else
            MoveCaret(ctrl ? EditText::WordRight(m_text, m_caret) : EditText::Next(m_text, m_caret), shift);
        break;
    case VK_UP: vertical(-1); break;
    case VK_DOWN: vertical(1); break;
    case VK_PRIOR: vertical(-VisibleLines()); break;
    case VK_NEXT: vertical(VisibleLines()); break;
    case VK_HOME:
        m_goalX = -1;
        MoveCaret(ctrl ? 0 : line.start, shift);
        break;
    case VK_END: {
        m_goalX = -1;
        size_t end = line.end;
        if (line.end == line.next && index + 1 < m_lines.size() && end > line.start)
            end = EditText::Prev(m_text, end);  // the end of a wrapped line is the start of the next
        MoveCaret(ctrl ? m_text.size() : end, shift);
        break;
    }
    case VK_DELETE:
        if (shift) {
            Cut();
        } else if (!ReadOnly()) {
            if (HasSel())
                Replace(SelStart(), SelEnd(), std::string(), Change::Delete);
            else if (m_caret < m_text.size())
                Replace(m_caret, ctrl ? EditText::WordRight(m_text, m_caret) : EditText::Next(m_text, m_caret),
                        std::string(), Change::Delete);
        }
        break;
    case VK_INSERT:
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        break;
    case 'A':
        if (ctrl) {
            Select(0, m_text.size());
            ScrollToCaret();
        }
        break;
    case 'C':
        if (ctrl)
            Copy();
        break;
    case 'X':
        if (ctrl)
            Cut();
        break;
    case 'V':
        if (ctrl)
            Paste();
        break;
    case 'Z':
        if (ctrl && !ReadOnly())
            Undo();
        break;
    default: break;
    }
}

void NativeEdit::Char(UINT ch)
{
    if (ReadOnly())
        return;
    // Backspace arrives as character 8, so KeyDown has no case for it.
    if (ch == 8) {
        if (HasSel())
            Replace(SelStart(), SelEnd(), std::string(), Change::Delete);
        else if (m_caret > 0)
            Replace(EditText::Prev(m_text, m_caret), m_caret, std::string(), Change::Delete);
        return;
    }
    std::string text;
    // Enter and Tab add text in a multi-line field and are dropped in a single-line one. A break
    // is stored as a bare newline.
    if (ch == '\r' || ch == '\n') {
        if (!Multi())
            return;
        text = "\n";
    } else if (ch == '\t') {
        if (!Multi())
            return;
        text = "\t";
    } else {
        if (ch < 0x20 || ch == 0x7F)
            return;  // control characters of Ctrl+letter; the keys did their work already
        DWORD style = Style();
        // The number and case styles act on typed characters; pasted text and EM_REPLACESEL do not
        // come through here. The case change covers the letters a to z alone.
        if ((style & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
            ::MessageBeep(0);
            return;
        }
        if ((style & ES_UPPERCASE) && ch >= 'a' && ch <= 'z')
            ch -= 'a' - 'A';
        else if ((style & ES_LOWERCASE) && ch >= 'A' && ch <= 'Z')
            ch += 'a' - 'A';
        text = EditText::Encode(static_cast<char32_t>(ch));
        if (text.empty())
            return;
    }
    Replace(SelStart(), SelEnd(), std::move(text), Change::Typing);
}

// ---------------------------------------------------------------- painting

void NativeEdit::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc) {
        ::EndPaint(m_hwnd, &ps);
        return;
    }
    const bool enabled = Enabled();
    HBRUSH brush = ColourRequest(ReadOnly() || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, *dc);
    if (Dead())
        return;
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    if (brush)
        ::FillRect(hdc, &client, brush);
    // Set after the colour request, so that grey wins over a text colour the parent chose.
    if (!enabled)
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    Measure();
    const int saved = dc->SaveDC();
    dc->SelectObject(Font());
    RECT area = TextRect();
    dc->IntersectClipRect(&area);
    // Read after the parent and the disabled state have had their say; it is put back after each
    // selected piece and also colours the caret.
    const COLORREF textColour = dc->GetTextColor();
    const bool showSel = HasSel() && (Focused() || (Style() & ES_NOHIDESEL));
    const size_t a = SelStart(), b = SelEnd();
    for (size_t i = m_firstLine; i < m_lines.size(); ++i) {
        const int top = LineTop(i);
        if (top >= area.bottom || top >= client.bottom)
            break;
        const Line& line = m_lines[i];
        const int left = LineLeft(line);
        auto draw = [&](int x, size_t from, size_t to) {
            const std::string piece = Shown(from, to);
            dc->TextOut(x, top, piece.data(), static_cast<int>(piece.size()));
        };
        // The selection cut down to this line; s >= e means none of it is selected. With 3 to 8
        // selected on a line from 0 to 10, the pieces drawn are 0 to 3, 3 to 8 highlighted, and 8
        // to 10.
        size_t s = std::max(a, line.start), e = std::min(b, line.end);
        if (!showSel || s >= e) {
            draw(left, line.start, line.end);
            continue;
        }
        if (s > line.start)
            draw(left, line.start, s);
        const int xs = left + XOf(line, s), xe = left + XOf(line, e);
        dc->FillSolidRect(xs, top, xe - xs, m_lineHeight, GetSysColor(COLOR_HIGHLIGHT));
        // Transparent, so the text does not paint its own background over the highlight just
        // filled.
        const int mode = dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        draw(xs, s, e);
        dc->SetTextColor(textColour);
        dc->SetBkMode(mode);
        if (e < line.end)
            draw(xe, e, line.end);
    }
    if (Focused() && m_caretOn) {
        RECT c = CaretRect();
        dc->FillSolidRect(&c, textColour);
    }
    dc->RestoreDC(saved);
    ::EndPaint(m_hwnd, &ps);
}

// ---------------------------------------------------------------- messages

LRESULT NativeEdit::Proc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // The constructor ran during WM_NCCREATE, before the client area had its size, so the
        // lines are broken again here.
        Relayout();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself; erasing first would add flicker.
        return 1;
    case WM_GETDLGCODE:
        // In a dialog, a multi-line field must claim all keys, or Enter and Tab would go to the
        // dialog instead.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (Multi() ? DLGC_WANTALLKEYS : 0);
    case WM_SIZE:
        m_rectSet = false;
        Relayout();
        ScrollToCaret();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        // The default handling stores the font, and Font reads it back from there, so this must
        // come before any measuring.
        Default(msg, wParam, lParam);
        if (m_fontMargins)
            SetMargins(EC_USEFONTINFO, 0, 0);
        Relayout();
        ScrollToCaret();
        return 0;
    case WM_STYLECHANGED:
        Relayout();
        ScrollToCaret();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_ENABLE:
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        // Tabbing into a field selects what is in it, as dialogs do.
        if (::GetKeyState(VK_TAB) < 0 && !Multi()) {
            m_anchor = 0;
            m_caret = m_text.size();
            ScrollToCaret();
        }
        // RestartBlink lights the caret and repaints it when it finds it off.
        m_caretOn = false;
        RestartBlink();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        // Sent last, because the parent may destroy the control in its handler.
        NotifyCommand(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        StopTimer(kCaretTimer);
        m_caretOn = false;
        m_selecting = false;
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        NotifyCommand(EN_KILLFOCUS);
        return 0;
    case WM_SETTEXT:
        // Taken as given: the length limit and the line-break clean-up of Replace do not apply.
        m_text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        m_anchor = m_caret = 0;
        m_scrollX = 0;
        m_firstLine = 0;
        m_canUndo = false;
        m_modified = false;
        m_last = Change::None;
        m_goalX = -1;
        // A single-line field reports the new text with EN_UPDATE and EN_CHANGE, a multi-line one
        // does not.
        Changed(!Multi());
        return TRUE;
    case WM_GETTEXT: {
        if (!lParam || wParam == 0)
            return 0;
        // The size in wParam includes the closing zero, so a buffer of 5 gets "hell" from "hello"
        // and the answer is 4.
        size_t n = EditText::Snap(m_text, static_cast<size_t>(wParam) - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), m_text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_KEYDOWN:
        KeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        Char(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!Focused()) {
            ::SetFocus(m_hwnd);
            // Taking the focus sends EN_SETFOCUS, and the parent may destroy the control in
            // response.
            if (Dead())
                return 0;
        }
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        size_t pos = PosAt(p);
        m_goalX = -1;
        if (msg == WM_LBUTTONDBLCLK) {
            EditText::WordAt(m_text, pos, &m_wordStart, &m_wordEnd);
            Select(m_wordStart, m_wordEnd);
            m_byWord = true;
        } else {
            MoveCaret(pos, (wParam & MK_SHIFT) != 0);
            m_byWord = false;
        }
        ScrollToCaret();
        m_selecting = true;
        ::SetCapture(m_hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_selecting && (wParam & MK_LBUTTON)) {
            size_t pos = PosAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (m_byWord) {
                size_t ws, we;
                EditText::WordAt(m_text, pos, &ws, &we);
                // Dragging after a double click keeps the first word selected on either side. If
                // that word is 10 to 14, dragging back into a word at 3 to 6 sets anchor 14 and
                // caret 3, and dragging on to one at 20 to 25 selects 10 to 25.
                if (pos < m_wordStart)
                    Select(m_wordEnd, ws);
                else
                    Select(m_wordStart, std::max(we, m_wordEnd));
                ScrollToCaret();
            } else if (pos != m_caret) {
                MoveCaret(pos, true);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_selecting) {
            // Cleared before the release, which itself brings a WM_CAPTURECHANGED.
            m_selecting = false;
            if (::GetCapture() == m_hwnd)
                ::ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hwnd)
            m_selecting = false;
        return 0;
    case WM_MOUSEWHEEL:
        if (Multi()) {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            // The wheel stops with the last line at the bottom: 50 lines with 10 visible give 40
            // as the highest first line. The caret stays where it is.
            const long maxFirst = std::max<long>(0, static_cast<long>(m_lines.size()) - VisibleLines());
            m_firstLine = static_cast<size_t>(std::clamp<long>(static_cast<long>(m_firstLine) - 3 * notches, 0, maxFirst));
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
            return 0;
        }
        return Default(msg, wParam, lParam);
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        return Undo() ? TRUE : FALSE;
    case EM_CANUNDO:
        return m_canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_canUndo = false;
        return 0;
    case EM_GETSEL: {
        auto start = static_cast<DWORD>(SelStart()), end = static_cast<DWORD>(SelEnd());
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The answer has 16 bits for each end, so larger offsets are capped at 65535; the two
        // pointers receive them in full.
        return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF))));
    }
    case EM_SETSEL: {
        auto start = static_cast<long>(static_cast<INT_PTR>(wParam));
        auto end = static_cast<long>(lParam);
        const auto len = static_cast<long>(m_text.size());
        // A negative start drops the selection at the caret. A negative end means the end of the
        // text, so 0 and -1 select everything. A start beyond the end is kept and leaves the caret
        // before the anchor.
        if (start < 0) {
            Select(m_caret, m_caret);
            return 0;
        }
        if (end < 0 || end > len)
            end = len;
        Select(static_cast<size_t>(std::min(start, len)), static_cast<size_t>(end));
        return 0;
    }
    case EM_SCROLLCARET:
        ScrollToCaret();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case EM_REPLACESEL: {
        std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        Replace(SelStart(), SelEnd(), std::move(text), Change::Replace);
        // A zero wParam asks for an edit that cannot be undone, so the step Replace has just saved
        // is given up.
        if (!Dead() && !wParam)
            m_canUndo = false;
        return 0;
    }
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. Text already in the field is not cut; the limit acts on
        // later edits.
        m_limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_limit);
    case EM_SETREADONLY: {
        const DWORD was = Style();
        const DWORD style = wParam ? (was | ES_READONLY) : (was & ~static_cast<DWORD>(ES_READONLY));
        // Unchanged (as fields are told once made): nothing to restyle or repaint.
        if (style == was)
            return TRUE;
        ::SetWindowLongPtr(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_SETMARGINS:
        SetMargins(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(m_leftMargin, m_rightMargin);
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = TextRect();
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        m_rectSet = lParam != 0;
        if (lParam)
            m_rect = *reinterpret_cast<const RECT*>(lParam);
        Relayout();
        ScrollToCaret();
        // EM_SETRECTNP differs in leaving the repaint to its sender.
        if (msg == EM_SETRECT)
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case EM_SETPASSWORDCHAR: {
        // A character to show instead of each one typed; 0 shows the text again.
        std::string mask = EditText::Encode(static_cast<char32_t>(wParam));
        if (wParam && !mask.empty()) {
            m_maskChar = static_cast<char32_t>(wParam);
            m_mask = std::move(mask);
        }
        DWORD style = Style();
        style = wParam ? (style | ES_PASSWORD) : (style & ~static_cast<DWORD>(ES_PASSWORD));
        ::SetWindowLongPtr(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        // Masked and plain text differ in width, so lines and scrolling are worked out again.
        Relayout();
        ScrollToCaret();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return Masked() ? static_cast<LRESULT>(m_maskChar) : 0;
    case EM_GETMODIFY:
        return m_modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(m_lines.size());
    case EM_LINEINDEX: {
        auto line = static_cast<long>(static_cast<INT_PTR>(wParam));
        // A negative number asks for the caret's line; one past the last line gets -1.
        size_t index = line < 0 ? LineOf(m_caret) : static_cast<size_t>(line);
        return index < m_lines.size() ? static_cast<LRESULT>(m_lines[index].start) : -1;
    }
    case EM_LINEFROMCHAR: {
        auto pos = static_cast<long>(static_cast<INT_PTR>(wParam));
        return static_cast<LRESULT>(LineOf(pos < 0 ? SelStart() : static_cast<size_t>(pos)));
    }
    case EM_LINELENGTH: {
        auto pos = static_cast<long>(static_cast<INT_PTR>(wParam));
        // The parameter is a text position, not a line number, and the break is not counted: in
        // "ab\ncd" position 4 is on the line from 3 to 5, which gives 2.
        const Line& line = m_lines[LineOf(pos < 0 ? m_caret : static_cast<size_t>(pos))];
        return static_cast<LRESULT>(line.end - line.start);
    }
    case EM_GETLINE: {
        if (!lParam || wParam >= m_lines.size())
            return 0;
        const Line& line = m_lines[wParam];
        WORD room;
        // The caller puts the buffer size in its first two bytes, which memcpy reads whatever
        // their alignment. No closing zero is written, so the caller must go by the returned
        // count.
        std::memcpy(&room, reinterpret_cast<const void*>(lParam), sizeof room);
        size_t n = std::min<size_t>(room, line.end - line.start);
        std::memcpy(reinterpret_cast<char*>(lParam), m_text.data() + line.start, n);
        return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE:
        if (Multi())
            return static_cast<LRESULT>(m_firstLine);
        Measure();
        // For a single line the answer is a character position, the one at the left edge of the
        // view.
        return static_cast<LRESULT>(PosInLine(m_lines[0], m_scrollX));
    case EM_LINESCROLL:
        if (Multi()) {
            // Unlike the wheel, this may scroll until the last line is at the top: 50 lines allow
            // 49.
            const long maxFirst = std::max<long>(0, static_cast<long>(m_lines.size()) - 1);
            m_firstLine = static_cast<size_t>(
                std::clamp<long>(static_cast<long>(m_firstLine) + static_cast<long>(lParam), 0, maxFirst));
            ::InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        return TRUE;
    case EM_POSFROMCHAR: {
        // A position equal to the length is allowed and gives the place after the last character.
        if (wParam > m_text.size())
            return -1;
        Measure();
        size_t pos = EditText::Snap(m_text, wParam);
        size_t index = LineOf(pos);
        const Line& line = m_lines[index];
        return MAKELONG(static_cast<short>(LineLeft(line) + XOf(line, pos)), static_cast<short>(LineTop(index)));
    }
    case EM_CHARFROMPOS: {
        size_t pos = PosAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Position in the low half and line in the high half, each capped at 65535.
        return MAKELONG(std::min<size_t>(pos, 0xFFFF), std::min<size_t>(LineOf(pos), 0xFFFF));
    }
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace sarvo::controls
