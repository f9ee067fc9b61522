/*
 * Exercises the edit control as a user and a program would: keys, mouse, clipboard and messages go
 * in, and the text, the selection, the parent's notifications and the painted pixels are checked.
 * Most tests make a focused field with Make and read it back with Text and Sel. Positions are byte
 * offsets into UTF-8 text, so an accented letter counts two, yet the caret and edits move by whole
 * characters. Tests that hook the probe unhook it before their locals go, and those that measure
 * pixels move the focus away where a caret would disturb them.
 */
#include "ControlTestKit.h"

#include <string>

#include "platform/controls/CEdit.h"
#include "platform/controls/NativeEdit.h"
#include "platform/gfx/CFont.h"

namespace {

class Edit : public ControlTest {
protected:
    // A focused single-line field at (20, 20) of the probe.
    void Make(CEdit& edit, DWORD extraStyle = ES_AUTOHSCROLL, int width = 240, int height = 24)
    {
        // A failed ASSERT here leaves Make only, not the test that called it.
        ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_TABSTOP | extraStyle,
                                  CRect(20, 20, 20 + width, 20 + height), &top, 11));
        // Focusing already sends EN_SETFOCUS to the probe, so tests that count notifications clear
        // their list or take a starting count after Make.
        edit.SetFocus();
        hl::Pump();
    }
    static std::string Text(const CEdit& edit)
    {
        CString s;
        edit.GetWindowText(s);
        return std::string(s.GetString());
    }
    static std::pair<int, int> Sel(const CEdit& edit)
    {
        // Starts at -1 so that a call that fills in nothing cannot pass for a caret at 0.
        int a = -1, b = -1;
        edit.GetSel(a, b);
        return {a, b};
    }
    // Holds the modifier down around the key press, as a user would; the three-key form wraps this
    // one in a second modifier.
    static void Chord(UINT modifier, UINT vk)
    {
        hl::KeyDown(modifier);
        hl::KeyPress(vk);
        hl::KeyUp(modifier);
    }
    static void Chord(UINT first, UINT second, UINT vk)
    {
        hl::KeyDown(first);
        Chord(second, vk);
        hl::KeyUp(first);
    }
    // Screen point in the middle of the line at the left edge of character position pos.
    static POINT AtChar(const CEdit& edit, int pos, int dx = 1)
    {
        // The 7 pixels down reach into the line. One pixel to the right falls in the near half of
        // the character, so a click lands before it; a dx of -1 hits the far half of the one
        // before.
        CPoint p = edit.PosFromChar(static_cast<UINT>(pos));
        return At(edit, p.x + dx, p.y + 7);
    }
    using Pair = std::pair<int, int>;
};

TEST_F(Edit, KeyboardEditsAndSelectsByWholeCharactersAndWordsWithTheClipboard)
{
    CEdit edit;
    Make(edit);
    hl::Type("héllo wörld");
    EXPECT_EQ(Text(edit), "héllo wörld");
    EXPECT_EQ(Sel(edit), Pair(13, 13)) << "positions are bytes: é and ö take two";

    // Left steps over whole characters: d, l, r, then the two bytes of ö.
    for (int i = 0; i < 4; ++i)
        hl::KeyPress(VK_LEFT);
    // From 13 the caret goes to 12, 11, 10 and then 8, because ö takes bytes 8 and 9.
    EXPECT_EQ(Sel(edit), Pair(8, 8));
    Chord(VK_SHIFT, VK_RIGHT);
    EXPECT_EQ(Sel(edit), Pair(8, 10));
    hl::KeyPress(VK_LEFT);
    EXPECT_EQ(Sel(edit), Pair(8, 8)) << "Left collapses a selection to its start";
    Chord(VK_CONTROL, VK_LEFT);
    EXPECT_EQ(Sel(edit), Pair(7, 7)) << "start of the word";
    Chord(VK_CONTROL, VK_LEFT);
    EXPECT_EQ(Sel(edit), Pair(0, 0));

    // Shift+Ctrl+Right takes a word and the space after it; Ctrl+C copies it.
    Chord(VK_SHIFT, VK_CONTROL, VK_RIGHT);
    // "héllo " is 7 bytes: h, two for é, l, l, o and the space.
    EXPECT_EQ(Sel(edit), Pair(0, 7));
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(sarvo::GetClipboardText(), "héllo ");
    hl::KeyPress(VK_END);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(edit), "héllo wörldhéllo ");
    // The old end at 13 plus the 7 pasted bytes; the caret follows the paste.
    EXPECT_EQ(Sel(edit), Pair(20, 20));

    // Delete and Backspace remove whole characters.
    hl::KeyPress(VK_HOME);
    // Puts the caret at 1, before é, so that a single Delete has to take both of its bytes.
    hl::KeyPress(VK_RIGHT);
    hl::KeyPress(VK_DELETE);
    EXPECT_EQ(Text(edit), "hllo wörldhéllo ");
    hl::KeyPress(VK_END);
    for (int i = 0; i < 4; ++i)
        hl::KeyPress(VK_LEFT);
    // Four steps back over the space, o, l and l leave the caret right after the second é.
    hl::KeyPress(VK_BACK);
    EXPECT_EQ(Text(edit), "hllo wörldhllo ");

    // Select all and cut; undo brings it back, and a second undo takes it away again.
    Chord(VK_CONTROL, 'A');
    EXPECT_EQ(Sel(edit), Pair(0, 16));
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(Text(edit), "");
    EXPECT_EQ(sarvo::GetClipboardText(), "hllo wörldhllo ");
    // There is one level of undo, and undoing is itself undone by the next Ctrl+Z.
    Chord(VK_CONTROL, 'Z');
    EXPECT_EQ(Text(edit), "hllo wörldhllo ");
    Chord(VK_CONTROL, 'Z');
    EXPECT_EQ(Text(edit), "");

    // A single line takes what comes before a pasted line break.
    sarvo::SetClipboardText("first\r\nsecond");
    Chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(Text(edit), "first");
}

TEST_F(Edit, MouseClicksDragsDoubleClicksAndShiftClicksSelect)
{
    CEdit edit;
    Make(edit);
    edit.SetWindowText("alpha béta gamma");
    hl::Pump();
    const POINT start = AtChar(edit, 0), third = AtChar(edit, 2);
    hl::MouseMove(third.x, third.y);
    // The cursor shape follows the pointer alone: no button is down, and the plain window beside
    // the field gives the arrow back.
    EXPECT_EQ(hl::DisplayCursor(), sarvo::CursorShape::IBeam);
    const POINT beside = At(top, 300, 200);
    hl::MouseMove(beside.x, beside.y);
    EXPECT_EQ(hl::DisplayCursor(), sarvo::CursorShape::Arrow);

    hl::Click(third.x, third.y);
    EXPECT_EQ(Sel(edit), Pair(2, 2));
    hl::Drag(start.x, start.y, AtChar(edit, 5).x, start.y);
    EXPECT_EQ(Sel(edit), Pair(0, 5));
    // Dragging back past the anchor selects the other way.
    hl::Drag(AtChar(edit, 5).x, start.y, AtChar(edit, 1).x, start.y);
    // The anchor was 5 and the caret ended at 1, but GetSel reports the smaller position first.
    EXPECT_EQ(Sel(edit), Pair(1, 5));

    // The word is b at 6, é at 7 and 8, t at 9 and a at 10, so its end is 11.
    const POINT beta = AtChar(edit, 8);  // inside "béta" (bytes 6..11)
    hl::DoubleClick(beta.x, beta.y);
    EXPECT_EQ(Sel(edit), Pair(6, 11)) << "the whole word, é included";

    // The plain click sets the anchor at 12, and the click with Shift held moves just the other
    // end.
    hl::Click(AtChar(edit, 12).x, start.y);
    hl::KeyDown(VK_SHIFT);
    // 17 is the end of the text. Aiming one pixel to the left of it hits the far half of the last
    // letter, which rounds up to 17.
    hl::Click(AtChar(edit, 17, -1).x, start.y);
    hl::KeyUp(VK_SHIFT);
    EXPECT_EQ(Sel(edit), Pair(12, 17));

    // A click into an unfocused field focuses it.
    top.SetFocus();
    hl::Click(third.x, third.y);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
}

TEST_F(Edit, UpdateComesBeforeTheChangedTextIsPaintedAndChangeAfter)
{
    class CountingEdit : public CEdit {
    public:
        int paints = 0;

    protected:
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            // Counts the message before the base class paints, so a notification sent before
            // WM_PAINT sees the old number.
            if (msg == WM_PAINT)
                ++paints;
            return CEdit::WindowProc(msg, wParam, lParam);
        }
    } edit;
    struct Seen {
        UINT code;
        int paints;
        std::string text;
    };
    std::vector<Seen> seen;
    top.hook = [&](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
        // Reads the paint count and the text at the moment of the notification; afterwards both
        // would show just the final state.
        if (msg == WM_COMMAND && reinterpret_cast<HWND>(lParam) == edit.m_hWnd)
            seen.push_back(Seen{HIWORD(wParam), edit.paints, Text(edit)});
        return false;
    };
    Make(edit);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().code, static_cast<UINT>(EN_SETFOCUS));

    seen.clear();
    // Make has painted already, so the count is compared with this value and not with 0.
    const int before = edit.paints;
    hl::Type("x");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, static_cast<UINT>(EN_UPDATE));
    EXPECT_EQ(seen[0].text, "x") << "the text has changed when EN_UPDATE comes";
    EXPECT_EQ(seen[0].paints, before) << "but it is not painted yet";
    EXPECT_EQ(seen[1].code, static_cast<UINT>(EN_CHANGE));
    // At least one paint came between the two notifications, so a handler of EN_CHANGE finds the
    // new text on screen.
    EXPECT_GT(seen[1].paints, before);

    // A selection move is no change; losing the focus is told.
    seen.clear();
    hl::KeyPress(VK_HOME);
    EXPECT_TRUE(seen.empty());
    top.SetFocus();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, static_cast<UINT>(EN_KILLFOCUS));
    // The hook refers to edit and seen, which end with this test, while the probe is a fixture
    // member.
    top.hook = nullptr;
}

TEST_F(Edit, TheLimitCountsCharactersAndReadOnlyRefusesEveryChange)
{
    CEdit edit;
    Make(edit);
    edit.LimitText(3);
    EXPECT_EQ(edit.GetLimitText(), 3u);
    hl::Type("äöüx");
    // Three characters but six bytes: a limit on bytes would have stopped after the first letter.
    // The x that no longer fits brings the single EN_MAXTEXT.
    EXPECT_EQ(Text(edit), "äöü");
    EXPECT_EQ(Commands(top, edit, EN_MAXTEXT), 1);
    sarvo::SetClipboardText("yz");
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(edit), "äöü");
    // Makes room for one character, so of "yz" the second paste takes just the y.
    hl::KeyPress(VK_BACK);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(edit), "äöy") << "a paste takes what fits";

    // Far to the right of the three letters, so this pixel shows the ground and not text.
    EXPECT_EQ(ClientPixel(edit, 200, 10), GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(edit.SetReadOnly(TRUE));
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    hl::Pump();
    EXPECT_EQ(ClientPixel(edit, 200, 10), GetSysColor(COLOR_BTNFACE)) << "read-only fields ask for static colours";
    // Typing, deleting, pasting, cutting and undoing below must leave both the text and this count
    // alone.
    const int changes = Commands(top, edit, EN_CHANGE);
    hl::Type("b");
    hl::KeyPress(VK_BACK);
    hl::KeyPress(VK_DELETE);
    Chord(VK_CONTROL, 'V');
    Chord(VK_CONTROL, 'A');
    Chord(VK_CONTROL, 'X');
    Chord(VK_CONTROL, 'Z');
    EXPECT_EQ(Text(edit), "äöy");
    EXPECT_EQ(Commands(top, edit, EN_CHANGE), changes);
    // The selection made by Ctrl+A is still there, since the refused cut and undo did not touch
    // it.
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(sarvo::GetClipboardText(), "äöy") << "copying still works";
    hl::KeyPress(VK_HOME);
    EXPECT_EQ(Sel(edit), Pair(0, 0));

    edit.SetReadOnly(FALSE);
    EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
    // The caret is at 0 after Home, so this removes ä and shows that editing works again.
    hl::KeyPress(VK_DELETE);
    EXPECT_EQ(Text(edit), "öy");
}

TEST_F(Edit, ColourRequestsMarginsAndTheFormattingRectangleShowInPixels)
{
    CBrush yellow(RGB(255, 255, 0));
    top.hook = [&](UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
        // False leaves other messages to their usual handling; true, with the brush in result,
        // answers this one. The brush has to live as long as the hook may hand it out.
        if (msg != WM_CTLCOLOREDIT)
            return false;
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        dc->SetTextColor(RGB(0, 0, 255));
        dc->SetBkMode(TRANSPARENT);
        *result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(yellow));
        return true;
    };
    CEdit edit;
    Make(edit);
    edit.SetWindowText("WWW");
    top.SetFocus();  // no caret in the pictures
    hl::Pump();
    CRect client;
    edit.GetClientRect(&client);
    // Takes nearly pure blue only, so the blended pixels at the edges of the letters on yellow do
    // not count.
    auto blue = [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 80 && GetGValue(c) < 80; };
    EXPECT_EQ(ClientPixel(edit, client.right - 1, client.bottom - 1), RGB(255, 255, 0));
    CRect ink = Ink(edit, client, blue);
    ASSERT_FALSE(ink.IsRectEmpty()) << "text in the colour the parent chose";
    // The starting point for the checks below: before any margin is set, the text begins close to
    // the left edge.
    EXPECT_LT(ink.left, 6);

    edit.SetMargins(10, 20);
    CRect r;
    edit.GetRect(&r);
    EXPECT_EQ(r.left, 10);
    // The right margin is measured inwards from the client edge, and GetRect reports the area left
    // between the two.
    EXPECT_EQ(r.right, client.right - 20);
    hl::Pump();
    ink = Ink(edit, client, blue);
    EXPECT_GE(ink.left, 10);
    EXPECT_LT(ink.left, 16);

    const CRect format(40, 2, client.right - 2, client.bottom - 2);
    edit.SetRectNP(&format);
    edit.GetRect(&r);
    EXPECT_EQ(CRect(r), format);
    // SetRectNP changes the rectangle without repainting, so the test asks for the paint itself.
    edit.Invalidate();
    hl::Pump();
    ink = Ink(edit, client, blue);
    EXPECT_GE(ink.left, 40);
    EXPECT_GE(ink.top, 2);

    // A larger font makes larger text.
    const int small = ink.Width();
    CFont big;
    // A negative height asks for the size of the characters themselves, here 24 pixels, not of the
    // line cell.
    big.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    edit.SetFont(&big);
    hl::Pump();
    EXPECT_GT(Ink(edit, client, blue).Width(), small * 3 / 2);
    top.hook = nullptr;
}

TEST_F(Edit, ProgrammaticChangesAndTextQueries)
{
    CEdit edit;
    Make(edit);
    const int changes = Commands(top, edit, EN_CHANGE);
    edit.SetWindowText("grüße");
    EXPECT_EQ(Commands(top, edit, EN_CHANGE), changes + 1) << "a single line tells of WM_SETTEXT too";
    EXPECT_EQ(Sel(edit), Pair(0, 0));
    // g, r, two bytes each for ü and ß, and e.
    EXPECT_EQ(edit.GetWindowTextLength(), 7) << "bytes";
    char small[4];
    // Four bytes leave room for three and the terminator. The third would be the first half of ü,
    // so the copy stops after "gr".
    EXPECT_EQ(edit.GetWindowText(small, sizeof small), 2) << "a short buffer never gets half a character";
    EXPECT_STREQ(small, "gr");

    edit.SetSel(2, 4);
    EXPECT_EQ(Sel(edit), Pair(2, 4));
    edit.SetSel(3, 5);
    // 3 is the second byte of ü and 5 the second of ß, so they move back to 2 and 4.
    EXPECT_EQ(Sel(edit), Pair(2, 4)) << "inside a character, a position moves to its start";
    edit.ReplaceSel("ö");
    EXPECT_EQ(Text(edit), "größe");
    // ö takes the place of ü with the same two bytes, and the caret ends up after it.
    EXPECT_EQ(Sel(edit), Pair(4, 4));
    edit.SetSel(0, -1);
    // An end of -1 means the end of the text, 7, whereas a start of -1 below leaves a bare caret
    // there.
    EXPECT_EQ(Sel(edit), Pair(0, 7));
    edit.SetSel(-1, 0);
    EXPECT_EQ(Sel(edit), Pair(7, 7)) << "-1 drops the selection";
    EXPECT_TRUE(edit.GetModify());
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());

    // Tabbing in selects everything; the edge is the layer's sunken client edge.
    CEdit next;
    ASSERT_TRUE(next.CreateEx(WS_EX_STATICEDGE, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                              CRect(20, 60, 200, 80), &top, 12));
    next.SetWindowText("selected");
    hl::KeyPress(VK_TAB);
    EXPECT_EQ(::GetFocus(), next.m_hWnd);
    EXPECT_EQ(Sel(next), Pair(0, 8));
    EXPECT_EQ(Text(next), "selected") << "the Tab is no character of a single line";
    // These are window coordinates, so they reach the frame. The client edge is two pixels deep;
    // the static edge is one, and (1, 1) is already inside the field.
    EXPECT_EQ(hl::Pixel(edit, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(hl::Pixel(edit, 1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(hl::Pixel(next, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(hl::Pixel(next, 1, 1), GetSysColor(COLOR_WINDOW));
}

TEST_F(Edit, APasswordFieldShowsOnlyMaskCharactersAndKeepsItsText)
{
    CEdit narrow, wide;
    ASSERT_TRUE(narrow.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_PASSWORD, CRect(20, 20, 220, 44), &top, 1));
    ASSERT_TRUE(wide.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_PASSWORD, CRect(20, 60, 220, 84), &top, 2));
    narrow.SetWindowText("iii");
    wide.SetWindowText("WWW");
    hl::Pump();
    // Made without an extended edge style, so the client area is the whole 200 by 24 window.
    const CRect area(0, 0, 200, 24);
    auto width = [&](const CEdit& e) { return Ink(e, area, Dark).Width(); };
    EXPECT_GT(width(narrow), 10);
    // "iii" and "WWW" differ a lot in width, so equal ink means that the letters themselves play
    // no part in the drawing.
    EXPECT_EQ(width(narrow), width(wide)) << "three masks either way";
    // U+25CF, the black circle: the mask is a Unicode code point and does not fit into one byte.
    EXPECT_EQ(narrow.SendMessage(EM_GETPASSWORDCHAR), 0x25CF);
    EXPECT_EQ(Text(wide), "WWW");

    // Known contents to start with, so that a copy or cut that got through would show. The cut
    // must leave the text alone as well.
    sarvo::SetClipboardText("before");
    wide.SetFocus();
    Chord(VK_CONTROL, 'A');
    Chord(VK_CONTROL, 'C');
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(sarvo::GetClipboardText(), "before") << "a password never reaches the clipboard";
    EXPECT_EQ(Text(wide), "WWW");

    // A mask character of 0 turns masking off and takes ES_PASSWORD from the style.
    narrow.SendMessage(EM_SETPASSWORDCHAR, 0);
    wide.SendMessage(EM_SETPASSWORDCHAR, 0);
    EXPECT_FALSE(wide.GetStyle() & ES_PASSWORD);
    // Takes the caret out of the picture, since its dark column would count as ink.
    top.SetFocus();
    hl::Pump();
    EXPECT_GT(width(wide), width(narrow) * 2) << "the text itself once the mask is off";
}

TEST_F(Edit, TheCaretBlinksOnATimerWhileFocused)
{
    // From here time moves only when the test says so; this comes before the field gets the focus
    // and with it the caret's timer.
    hl::UseManualClock(true);
    CEdit edit;
    Make(edit);
    hl::Type("ab");
    const CPoint c = edit.PosFromChar(2);
    // Looks at one pixel in the caret's column, 6 pixels down, right after the last letter.
    auto caretShown = [&] { return Dark(ClientPixel(edit, c.x, c.y + 6)); };
    EXPECT_TRUE(caretShown());
    // The extra 5 ms put this check and the two after it just past a blink, not on its edge.
    hl::AdvanceClock(sarvo::controls::NativeEdit::kBlinkMs + 5);
    EXPECT_FALSE(caretShown());
    hl::AdvanceClock(sarvo::controls::NativeEdit::kBlinkMs);
    EXPECT_TRUE(caretShown());
    hl::AdvanceClock(sarvo::controls::NativeEdit::kBlinkMs);
    EXPECT_FALSE(caretShown());
    hl::Type("c");
    const CPoint moved = edit.PosFromChar(3);
    EXPECT_TRUE(Dark(ClientPixel(edit, moved.x, moved.y + 6))) << "typing shows the caret at once";
    top.SetFocus();
    hl::Pump();
    EXPECT_FALSE(Dark(ClientPixel(edit, moved.x, moved.y + 6)));
    // An odd number of blinks: a timer still running would have turned the hidden caret visible
    // again.
    hl::AdvanceClock(sarvo::controls::NativeEdit::kBlinkMs * 3);
    EXPECT_FALSE(Dark(ClientPixel(edit, moved.x, moved.y + 6))) << "no caret without the focus";
}

TEST_F(Edit, MultiLineFieldsBreakAtNewlinesMoveBetweenLinesAndWrapLongOnes)
{
    CEdit edit;
    Make(edit, ES_MULTILINE, 160, 80);
    hl::Type("one");
    hl::KeyPress(VK_RETURN);
    hl::Type("twelve");
    EXPECT_EQ(Text(edit), "one\ntwelve");
    EXPECT_EQ(edit.GetLineCount(), 2);
    // Enter added a single byte at 3, so the second line starts at 4.
    EXPECT_EQ(edit.LineIndex(1), 4);
    hl::KeyPress(VK_UP);
    EXPECT_EQ(Sel(edit), Pair(3, 3)) << "the end of the shorter line";
    hl::KeyPress(VK_DOWN);
    // Down returns to the column that Up left, although the caret had to stop at 3 on the way.
    EXPECT_EQ(Sel(edit), Pair(10, 10)) << "back to where Up started";
    EXPECT_GT(edit.PosFromChar(4).y, edit.PosFromChar(0).y);

    edit.SetWindowText("the quick brown fox jumps over the lazy dog and runs away");
    const std::string text = Text(edit);
    const int lines = edit.GetLineCount();
    EXPECT_GT(lines, 2);
    CRect client;
    edit.GetClientRect(&client);
    // The text has no newline, so each of these lines comes from wrapping. The space at the break
    // stays with the line above, and a new line starts at the same x as the first.
    for (int i = 1; i < lines; ++i) {
        int start = edit.LineIndex(i);
        ASSERT_GT(start, 0);
        EXPECT_EQ(text[static_cast<size_t>(start) - 1], ' ') << "line " << i << " starts with a word";
        EXPECT_EQ(edit.PosFromChar(static_cast<UINT>(start)).x, edit.PosFromChar(0).x);
    }
}

TEST_F(Edit, LineSpacingFollowsEveryFontChange)
{
    CEdit edit;
    Make(edit, ES_MULTILINE | ES_AUTOHSCROLL, 240, 200);
    edit.SetWindowText("one\ntwo");
    // Position 4 is the t of "two", the start of the second line, so the difference is the height
    // of one line.
    const auto spacing = [&] { return edit.PosFromChar(4).y - edit.PosFromChar(0).y; };
    const int plain = spacing();
    CFont big, small;
    big.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    small.CreateFont(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    edit.SetFont(&big);
    const int large = spacing();
    EXPECT_GT(large, plain * 3 / 2);
    edit.SetFont(&small);
    EXPECT_LT(spacing(), plain);
    edit.SetFont(&big);
    // Exactly the first result: nothing measured for the small font may be left over.
    EXPECT_EQ(spacing(), large) << "back to a font met before";
}

TEST_F(Edit, ASingleLineScrollsToKeepTheCaretInView)
{
    CEdit edit;
    Make(edit, ES_AUTOHSCROLL, 60);
    hl::Type("a long line that does not fit");
    CRect client;
    edit.GetClientRect(&client);
    // The caret is at the end of the text, and that position must lie within the client area of
    // this 60-pixel field.
    const CPoint end = edit.PosFromChar(static_cast<UINT>(Text(edit).size()));
    EXPECT_GE(end.x, 0);
    EXPECT_LT(end.x, client.right);
    EXPECT_LT(edit.PosFromChar(0).x, 0) << "the start scrolled out on the left";
    hl::KeyPress(VK_HOME);
    EXPECT_EQ(edit.PosFromChar(0).x, 1) << "back at the left margin";

    // Without ES_AUTOHSCROLL a single line takes only what fits.
    CEdit fixed;
    // No ES_AUTOHSCROLL this time, so typing has to stop at the right edge instead of scrolling.
    ASSERT_TRUE(fixed.Create(WS_CHILD | WS_VISIBLE, CRect(20, 60, 80, 84), &top, 12));
    fixed.SetFocus();
    hl::Type("a long line that does not fit");
    CString shown;
    fixed.GetWindowText(shown);
    EXPECT_GT(shown.GetLength(), 3);
    // The whole sentence is 29 characters, so something must have been refused.
    EXPECT_LT(shown.GetLength(), 29);
}

}  // namespace
