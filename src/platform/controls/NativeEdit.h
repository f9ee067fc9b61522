#pragma once
// The "Edit" class: single-line (scrolling sideways with ES_AUTOHSCROLL) or
// ES_MULTILINE (lines broken at newlines, and wrapped at spaces unless
// ES_AUTOHSCROLL). A blinking caret, selection by mouse and keyboard, moving
// by whole characters and by words, the clipboard (Ctrl+C/X/V/A, Ctrl+Z for
// one step of undo), margins, a formatting rectangle, a length limit in
// characters, read-only, number-only and password styles. Colours come from
// WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC while read-only or disabled). A user
// change sends EN_UPDATE before it is painted and EN_CHANGE after.

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/NativeControl.h"

typedef struct _PangoFontDescription PangoFontDescription;

namespace sarvo::controls {

class NativeEdit : public NativeControl {
public:
    NativeEdit(HWND hwnd, const CREATESTRUCT& cs);
    ~NativeEdit() override;
    static void Register();

    // The caret's blink period, milliseconds.
    static constexpr UINT kBlinkMs = 530;

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimerTick(UINT_PTR id) override;

private:
    // One shown line: bytes [start, end) are drawn; the next line starts at next.
    struct Line {
        size_t start = 0;
        size_t end = 0;
        size_t next = 0;
    };
    enum class Change { None, Typing, Delete, Paste, Replace, Undo };

    bool Multi() const { return (Style() & ES_MULTILINE) != 0; }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    // A single-line password field shows a mask character for each one.
    bool Masked() const { return (Style() & (ES_PASSWORD | ES_MULTILINE)) == ES_PASSWORD; }
    size_t SelStart() const { return std::min(m_anchor, m_caret); }
    size_t SelEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSel() const { return m_anchor != m_caret; }

    // Layout.
    CDC& Measure();
    // What is drawn for bytes [from, to): the text, or the mask.
    std::string Shown(size_t from, size_t to) const;
    int TextWidth(size_t from, size_t to);
    RECT TextRect() const;
    void Relayout();
    void Wrap(size_t start, size_t end, size_t next, int width);
    size_t LineOf(size_t pos) const;
    int XOf(const Line& line, size_t pos);
    int LineLeft(const Line& line);
    int LineTop(size_t index) const;
    size_t PosInLine(const Line& line, int x);
    size_t PosAt(POINT client);
    int VisibleLines() const;
    void ScrollToCaret();
    RECT CaretRect();

    // Editing.
    bool Replace(size_t from, size_t to, std::string text, Change kind);
    void Changed(bool notify);
    void Select(size_t anchor, size_t caret);
    void MoveCaret(size_t pos, bool extend);
    void RestartBlink();
    void KeyDown(UINT vk);
    void Char(UINT ch);
    void Copy();
    void Cut();
    void Paste();
    void Clear();
    bool Undo();
    void SetMargins(UINT which, int left, int right);

    void Paint();

    std::string m_text;
    size_t m_anchor = 0;
    size_t m_caret = 0;
    std::vector<Line> m_lines;
    int m_lineHeight = 13;
    int m_scrollX = 0;
    int m_widest = -1;  // widest line's width, -1 until measured after a layout
    size_t m_firstLine = 0;
    int m_goalX = -1;  // x kept across Up/Down moves
    size_t m_limit = 0x7FFFFFFE;
    int m_leftMargin = 1;
    int m_rightMargin = 1;
    bool m_fontMargins = false;
    bool m_rectSet = false;
    RECT m_rect{};
    bool m_modified = false;
    char32_t m_maskChar = 0x25CF;  // shown for each character of a password
    std::string m_mask = "\u25CF";
    bool m_caretOn = false;
    bool m_selecting = false;
    bool m_byWord = false;
    size_t m_wordStart = 0;
    size_t m_wordEnd = 0;

    struct Snapshot {
        std::string text;
        size_t anchor = 0;
        size_t caret = 0;
    };
    bool m_canUndo = false;
    Snapshot m_undo;
    Change m_last = Change::None;

    std::unique_ptr<CDC> m_measure;
    // The font m_lineHeight was measured with: a field is laid out several
    // times while it is made, and loading the font's metrics is the dear part.
    struct FreeDescription {
        void operator()(PangoFontDescription* p) const;
    };
    std::unique_ptr<PangoFontDescription, FreeDescription> m_lineHeightFont;
};

}  // namespace sarvo::controls
