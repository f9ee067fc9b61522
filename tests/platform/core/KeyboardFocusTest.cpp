/*
 * Checks where key input and the focus go: Tab navigation, typed characters, closing by key or
 * display, and focus changes when windows are hidden, destroyed or reactivated. The tests build
 * small trees of Probe windows, send keys through the hl helpers and compare GetFocus and the
 * Journal with what is expected. A probe's dlgCode or hook changes how it answers where a test
 * needs that.
 */
#include "WindowTestKit.h"

namespace {

using KeyboardFocus = WindowTest;

TEST_F(KeyboardFocus, TabAndShiftTabMoveAmongTabStopsInCreationOrder)
{
    Probe top, first, plain, group, inside, disabled, hidden, last;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 300, 200}));
    ASSERT_TRUE(first.Make(&top, RECT{0, 0, 50, 20}, WS_TABSTOP));
    ASSERT_TRUE(plain.Make(&top, RECT{0, 30, 50, 50}));  // no WS_TABSTOP
    // Not a tab stop itself, but the walk goes into it and finds `inside`.
    ASSERT_TRUE(group.Make(&top, RECT{60, 0, 200, 100}));
    ASSERT_TRUE(inside.Make(&group, RECT{0, 0, 50, 20}, WS_TABSTOP));
    ASSERT_TRUE(disabled.Make(&top, RECT{0, 60, 50, 80}, WS_TABSTOP | WS_DISABLED));
    ASSERT_TRUE(hidden.Make(&top, RECT{0, 90, 50, 110}, WS_TABSTOP));
    hidden.ShowWindow(SW_HIDE);
    ASSERT_TRUE(last.Make(&top, RECT{0, 120, 50, 140}, WS_TABSTOP));
    // Put `last` at the bottom of the z-order: the order stays the creation order.
    last.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Tab moves relative to the current focus, so the walk needs a known start.
    first.SetFocus();
    hl::Pump();

    std::vector<HWND> seen;
    // There are three usable stops, so the fourth press shows that the walk wraps around and
    // repeats.
    for (int i = 0; i < 4; ++i) {
        hl::KeyPress(VK_TAB);
        seen.push_back(::GetFocus());
    }
    std::vector<HWND> forward = {inside, last, first, inside};
    EXPECT_EQ(seen, forward);
    EXPECT_EQ(CountOf(first, WM_CHAR), 0) << "a Tab that moves the focus types nothing";

    hl::KeyDown(VK_SHIFT);
    // From `inside` back to `first`; the next press wraps to `last`.
    hl::KeyPress(VK_TAB);
    EXPECT_EQ(::GetFocus(), first.m_hWnd);
    hl::KeyPress(VK_TAB);
    EXPECT_EQ(::GetFocus(), last.m_hWnd) << "backwards it wraps too";
    hl::KeyUp(VK_SHIFT);

    // The focus messages name each other.
    ASSERT_NE(LastOf(last, WM_SETFOCUS), nullptr);
    // The last move went from `first` to `last`, so each message carries the other window's
    // handle.
    EXPECT_EQ(reinterpret_cast<HWND>(LastOf(last, WM_SETFOCUS)->wParam), first.m_hWnd);
    EXPECT_EQ(reinterpret_cast<HWND>(LastOf(first, WM_KILLFOCUS)->wParam), last.m_hWnd);
}

TEST_F(KeyboardFocus, AWindowThatWantsTabsGetsThemAsCharacters)
{
    Probe top, editor, next;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 300, 200}));
    ASSERT_TRUE(editor.Make(&top, RECT{0, 0, 100, 100}, WS_TABSTOP));
    ASSERT_TRUE(next.Make(&top, RECT{0, 120, 50, 140}, WS_TABSTOP));
    // With this answer to the dialog code query the Tab is left to the window instead of moving
    // the focus to `next`.
    editor.dlgCode = DLGC_WANTTAB;
    editor.SetFocus();
    hl::KeyPress(VK_TAB);
    EXPECT_EQ(::GetFocus(), editor.m_hWnd);
    ASSERT_NE(LastOf(editor, WM_CHAR), nullptr);
    // 9 is the tab character.
    EXPECT_EQ(LastOf(editor, WM_CHAR)->wParam, 9u);
}

TEST_F(KeyboardFocus, KeysGoToTheFocusWithUnicodeCharacters)
{
    Probe top, field;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 300, 200}));
    ASSERT_TRUE(field.Make(&top, RECT{0, 0, 100, 20}, WS_TABSTOP));
    field.SetFocus();
    hl::KeyPress('A');
    hl::Type("aé€😀");
    hl::KeyPress(VK_BACK);
    hl::KeyDown(VK_CONTROL);
    hl::KeyPress('C');
    hl::KeyUp(VK_CONTROL);

    std::vector<WPARAM> chars;
    for (auto& r : Journal())
        if (r.hwnd == field.m_hWnd && r.msg == WM_CHAR)
            chars.push_back(r.wParam);
    // Each character arrives as one message with its whole code point, so the emoji is a single
    // 0x1F600 and not two surrogates. Backspace gives 8, and C with Ctrl held gives 3.
    std::vector<WPARAM> expected = {'a', 0xE9, 0x20AC, 0x1F600, 8, 3};
    EXPECT_EQ(chars, expected);
    const Received* down = nullptr;
    for (auto& r : Journal())
        if (r.hwnd == field.m_hWnd && r.msg == WM_KEYDOWN && r.wParam == 'A') {
            // Stops at the first match, the plain press of A.
            down = &r;
            break;
        }
    ASSERT_NE(down, nullptr);
    // The low 16 bits of lParam hold the repeat count, 1 for a single press.
    EXPECT_EQ(down->lParam & 0xFFFF, 1) << "repeat count";
    EXPECT_EQ(CountOf(top, WM_KEYDOWN), 0);
    // GetKeyState is negative while a key is down.
    EXPECT_GE(::GetKeyState(VK_CONTROL), 0) << "released";
}

TEST_F(KeyboardFocus, AltF4AndTheDisplayCloseButtonCloseTheWindow)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 100, 100}));
    // Copied because the checks below need the handle after the window is destroyed.
    HWND h = top;
    hl::RequestClose(h);
    EXPECT_EQ(CountOf(h, WM_CLOSE), 1);
    EXPECT_FALSE(::IsWindow(h)) << "the default close destroys";

    Probe other;
    ASSERT_TRUE(other.Make(nullptr, RECT{0, 0, 100, 100}));
    other.hook = [](UINT msg, WPARAM, LPARAM, LRESULT*) { return msg == WM_CLOSE; };  // refuses to close
    hl::KeyDown(VK_MENU);
    hl::KeyPress(VK_F4);
    hl::KeyUp(VK_MENU);
    // One for Alt itself and one for F4 pressed while Alt is down.
    EXPECT_EQ(CountOf(other, WM_SYSKEYDOWN), 2);
    EXPECT_EQ(CountOf(other, WM_CLOSE), 1);
    // The hook took WM_CLOSE, so the default handling that destroys the window never ran.
    EXPECT_TRUE(::IsWindow(other));
}

TEST_F(KeyboardFocus, HidingOrDestroyingTheFocusClearsIt)
{
    Probe top, a;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(a.Make(&top, RECT{0, 0, 50, 50}, WS_TABSTOP));
    a.SetFocus();
    a.ShowWindow(SW_HIDE);
    EXPECT_EQ(::GetFocus(), nullptr);
    EXPECT_EQ(CountOf(a, WM_KILLFOCUS), 1);
    // No window has the focus now, but `top` is still active.
    hl::KeyPress('X');
    EXPECT_EQ(CountOf(top, WM_KEYDOWN), 1) << "without a focus the active window gets the keys";
    // Shown and focused again first, so that the destruction below also meets a window that holds
    // the focus.
    a.ShowWindow(SW_SHOW);
    a.SetFocus();
    a.DestroyWindow();
    EXPECT_EQ(::GetFocus(), nullptr);
}

TEST_F(KeyboardFocus, ReactivationRestoresTheLastFocus)
{
    Probe a, field, b;
    ASSERT_TRUE(a.Make(nullptr, RECT{0, 0, 100, 100}));
    ASSERT_TRUE(field.Make(&a, RECT{0, 0, 50, 50}, WS_TABSTOP));
    field.SetFocus();
    ASSERT_TRUE(b.Make(nullptr, RECT{200, 0, 300, 100}));  // shown: takes the activation
    EXPECT_EQ(::GetActiveWindow(), b.m_hWnd);
    EXPECT_EQ(::GetFocus(), b.m_hWnd);
    a.SetActiveWindow();
    // Not `a` itself: the focus returns to the child that had it when `a` lost the activation.
    EXPECT_EQ(::GetFocus(), field.m_hWnd);
}

}  // namespace
