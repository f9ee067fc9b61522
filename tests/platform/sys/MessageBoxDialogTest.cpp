// The drawn message box on the headless display: keys, clicks, the owner's
// state and what it shows.
#include "platform/sys/MessageBoxDialog.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../core/WindowTestKit.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/sys/SystemMetrics.h"

namespace {

using sarvo::MessageBoxDialog;
using sarvo::MessageBoxRecord;

// Returns the first visible top-level window of the message box class, or null if there is none.
// The tests also use the null result to check that a box has gone or never came up.
HWND OpenBox()
{
    for (HWND h : sarvo::test::TopLevelWindows()) {
        char name[64] = {};
        ::GetClassName(h, name, sizeof(name));
        if (std::string(name) == MessageBoxDialog::ClassName() && ::IsWindowVisible(h))
            return h;
    }
    return nullptr;
}

// Runs `act` once the box is up (from a timer of the box's own modal loop),
// then returns the box's answer. `act` gets the box's window.
std::function<void(HWND)>& PendingAction()
{
    // A timer callback is a plain function and cannot capture anything, so the action reaches it
    // through this one shared slot. It holds one action at a time.
    static std::function<void(HWND)> action;
    return action;
}

// Fires again and again until a box is visible and an action is waiting, then stops its own timer
// and runs the action once. A tick that comes too early changes nothing.
void ActWhenShown(HWND timerWindow, UINT, UINT_PTR id, DWORD)
{
    HWND box = OpenBox();
    if (!box || !PendingAction())
        return;
    ::KillTimer(timerWindow, id);
    auto action = std::move(PendingAction());
    // The slot is emptied before the action runs, because the action may dispatch messages and
    // bring another tick in here. The explicit null is needed since a moved-from std::function is
    // not guaranteed to be empty.
    PendingAction() = nullptr;
    action(box);
}

// Shows a box and blocks in its modal loop until it has an answer, which is the return value.
// `act` therefore has to end the box, by a key, a click or a close request; otherwise the call
// does not return.
int RunBox(UINT type, std::function<void(HWND)> act, HWND owner = nullptr, const char* text = "Text of the box")
{
    MessageBoxRecord box;
    box.owner = owner;
    box.text = text;
    box.caption = "Caption";
    box.type = type;
    // The action is stored before the timer starts, so the first tick that sees the box finds it
    // ready.
    PendingAction() = std::move(act);
    // A hidden window carries the timer, which then runs in the box's loop.
    CWnd timerWindow;
    timerWindow.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    ::SetTimer(timerWindow, 1, 1, ActWhenShown);
    return MessageBoxDialog::Run(box);
}

// The centre in screen coordinates, which is what the simulated mouse calls take.
POINT CentreOf(HWND hwnd)
{
    RECT r;
    ::GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class MessageBoxDialogTest : public WindowTest {};

}  // namespace

TEST_F(MessageBoxDialogTest, KeysAnswerAsTheSetAllows)
{
    // Each row gives the set of buttons, the keys pressed while the box is up and the id that must
    // come back. The rows are chosen so that the expected button differs from the one a wrong rule
    // would give, as with the second default, where Enter yields No and not Yes.
    struct Case {
        const char* what;
        UINT type;
        std::function<void()> keys;
        int answer;
    } cases[] = {
        {"Enter on OK", MB_OK, [] { hl::KeyPress(VK_RETURN); }, IDOK},
        {"Escape on OK", MB_OK, [] { hl::KeyPress(VK_ESCAPE); }, IDOK},
        {"Escape on OK/Cancel", MB_OKCANCEL, [] { hl::KeyPress(VK_ESCAPE); }, IDCANCEL},
        {"Escape on Yes/No is No", MB_YESNO | MB_ICONQUESTION, [] { hl::KeyPress(VK_ESCAPE); }, IDNO},
        {"Escape on Yes/No/Cancel is Cancel", MB_YESNOCANCEL, [] { hl::KeyPress(VK_ESCAPE); }, IDCANCEL},
        {"Enter presses the second default", MB_YESNOCANCEL | MB_DEFBUTTON2, [] { hl::KeyPress(VK_RETURN); }, IDNO},
        {"a default beyond the set is the first", MB_RETRYCANCEL | MB_DEFBUTTON3,
         [] { hl::KeyPress(VK_RETURN); }, IDRETRY},
        {"Escape does nothing without Cancel or No", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
         [] {
             // Abort, Retry and Ignore leave Escape nothing to answer with. The Enter that follows
             // returns the default, Ignore, which shows that Escape neither closed the box nor
             // moved the focus.
             hl::KeyPress(VK_ESCAPE);
             hl::KeyPress(VK_RETURN);
         },
         IDIGNORE},
        {"the arrow moves the focus, Enter presses it", MB_YESNO, [] {
             // The focus starts on Yes and one step to the right reaches No.
             hl::KeyPress(VK_RIGHT);
             hl::KeyPress(VK_RETURN);
         },
         IDNO},
        {"the arrow wraps around", MB_OKCANCEL, [] {
             // The focus starts on OK, the first button, so a step to the left has to wrap to
             // Cancel, the last.
             hl::KeyPress(VK_LEFT);
             hl::KeyPress(VK_RETURN);
         },
         IDCANCEL},
        {"Tab moves the focus too", MB_YESNOCANCEL, [] {
             // Two steps lead from Yes over No to Cancel.
             hl::KeyPress(VK_TAB);
             hl::KeyPress(VK_TAB);
             hl::KeyPress(VK_RETURN);
         },
         IDCANCEL},
        {"Space presses the focused button", MB_OKCANCEL | MB_DEFBUTTON2, [] { hl::KeyPress(VK_SPACE); },
         IDCANCEL},
        {"a button's letter answers", MB_YESNO, [] { hl::Type("n"); }, IDNO},
        {"the letter in capitals too", MB_ABORTRETRYIGNORE, [] { hl::Type("I"); }, IDIGNORE},
    };
    for (const Case& c : cases) {
        int answer = RunBox(c.type, [&](HWND) { c.keys(); });
        EXPECT_EQ(answer, c.answer) << c.what;
        // The box must be gone before the next row, or OpenBox would find the old window.
        EXPECT_EQ(OpenBox(), nullptr) << c.what << ": the box is gone";
    }
}

TEST_F(MessageBoxDialogTest, ClickingAButtonAnswersWithItsId)
{
    const int ids[] = {IDYES, IDNO, IDCANCEL};
    for (int id : ids) {
        int answer = RunBox(MB_YESNOCANCEL, [id](HWND box) {
            // Each button is a child window whose control id is the answer it gives, so the id is
            // enough to find it.
            POINT p = CentreOf(::GetDlgItem(box, id));
            hl::Click(p.x, p.y);
        });
        EXPECT_EQ(answer, id);
    }
}

TEST_F(MessageBoxDialogTest, PressThenReleaseOutsideTheButtonAnswersNothing)
{
    int answer = RunBox(MB_OKCANCEL, [](HWND box) {
        POINT p = CentreOf(::GetDlgItem(box, IDCANCEL));
        hl::MouseDown(p.x, p.y);
        // The release comes 60 pixels below the centre of the button, outside it, so it must not
        // count as a press.
        hl::MouseMove(p.x, p.y + 60);
        hl::MouseUp(p.x, p.y + 60);
        EXPECT_NE(OpenBox(), nullptr);  // still up
        hl::KeyPress(VK_RETURN);        // the pressed button has the focus now
    });
    // Enter without the mouse press would have given IDOK, the default. Cancel shows that pressing
    // the button moved the focus even though letting go elsewhere did not answer.
    EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(MessageBoxDialogTest, CloseBoxAndDisplayCloseAnswerLikeEscape)
{
    auto clickClose = [](HWND box) {
        RECT r;
        ::GetWindowRect(box, &r);
        // The click position follows from the caption height. With SM_CYCAPTION at 19, `caption`
        // is 18, and the click lands 3 + 2 + 7 = 12 pixels left of the right edge and 3 + 9 = 12
        // below the top.
        int caption = GetSystemMetrics(SM_CYCAPTION) - 1;
        // The close box sits at the right end of the caption bar.
        hl::Click(r.right - 3 - 2 - (caption - 4) / 2, r.top + 3 + caption / 2);
    };
    // Closing gives the same answer as Escape: Cancel where the set has it, otherwise No.
    EXPECT_EQ(RunBox(MB_OKCANCEL, clickClose), IDCANCEL);
    EXPECT_EQ(RunBox(MB_YESNO, [](HWND box) { hl::RequestClose(box); }), IDNO);
    // Abort/Retry/Ignore cannot be closed: the request is ignored.
    int answer = RunBox(MB_ABORTRETRYIGNORE, [](HWND box) {
        hl::RequestClose(box);
        EXPECT_NE(OpenBox(), nullptr);
        // The box is still waiting after the ignored request, so Enter has to end it; it presses
        // Abort, the default.
        hl::KeyPress(VK_RETURN);
    });
    EXPECT_EQ(answer, IDABORT);
}

TEST_F(MessageBoxDialogTest, OwnerIsDisabledWhileTheBoxIsUpAndActiveAfter)
{
    Probe owner;
    // The rectangle's centre is (300, 250), which the position checks at the end rely on.
    ASSERT_TRUE(owner.Make(nullptr, RECT{100, 100, 500, 400}));
    ::SetActiveWindow(owner);
    hl::Pump();
    // Starts as true so that the check for a disabled owner fails if the action never ran.
    bool enabledDuring = true;
    HWND boxOwner = nullptr;
    RECT boxRect{};
    int answer = RunBox(MB_OK, [&](HWND box) {
        enabledDuring = ::IsWindowEnabled(owner) != FALSE;
        // The parent and the rectangle have to be taken here, because the box's window no longer
        // exists once RunBox returns.
        boxOwner = ::GetParent(box);
        ::GetWindowRect(box, &boxRect);
        // A click on the owner goes nowhere while the box is up.
        int downs = CountOf(owner, WM_LBUTTONDOWN);
        // (110, 110) lies in the owner's top left corner. The count taken just before shows that
        // the click added no button message.
        hl::Click(110, 110);
        EXPECT_EQ(CountOf(owner, WM_LBUTTONDOWN), downs);
        hl::KeyPress(VK_RETURN);
    }, owner);
    EXPECT_EQ(answer, IDOK);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(boxOwner, owner.m_hWnd);
    // The owner has to be usable again and active, as it was before the box.
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
    // Centred over the owner.
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, 300, 1);
    // Halving whole numbers can shift the centre by one pixel, hence the tolerance.
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, 250, 1);
}

TEST_F(MessageBoxDialogTest, ACaptureOfTheCallerDoesNotKeepThePointerFromTheButtons)
{
    Probe owner;
    ASSERT_TRUE(owner.Make(nullptr, RECT{100, 100, 500, 400}));
    hl::Pump();
    ::SetCapture(owner);
    // The owner still holds the mouse capture when the box opens. If it kept it, the click would
    // go to the owner and the button would never answer.
    int answer = RunBox(MB_OKCANCEL, [](HWND box) {
        POINT p = CentreOf(::GetDlgItem(box, IDCANCEL));
        hl::Click(p.x, p.y);
    }, owner);
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The owner is told once, through WM_CANCELMODE, that its capture has been taken away, so it
    // can end a drag or similar state.
    EXPECT_EQ(CountOf(owner, WM_CANCELMODE), 1);
}

TEST_F(MessageBoxDialogTest, ShowsCaptionIconTextAndButtons)
{
    // The icon is 32 x 32 at (15, 33): a point of its body away from the glyph.
    struct Case {
        UINT icon;
        // A point in the box's client area. (20, 49) is 5 pixels in from the icon's left edge and
        // 16 down, at half its height; the exclamation icon is sampled lower, at 9 in and 25 down.
        POINT body;
        COLORREF colour;
    } cases[] = {
        {MB_ICONHAND, {20, 49}, RGB(224, 0, 0)},
        {MB_ICONEXCLAMATION, {24, 58}, RGB(255, 208, 0)},
        {MB_ICONINFORMATION, {20, 49}, RGB(0, 0, 200)},
        {MB_ICONQUESTION, {20, 49}, RGB(0, 0, 200)},
    };
    // A threshold instead of exact black also counts text pixels that are slightly blended with
    // the background.
    auto dark = [](COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; };
    for (const Case& c : cases) {
        RunBox(MB_YESNO | c.icon, [&](HWND box) {
            // Pending messages, painting included, have to run before pixels can be read.
            hl::Pump();
            EXPECT_EQ(hl::Pixel(box, c.body.x, c.body.y), c.colour) << std::hex << c.icon;
            EXPECT_EQ(hl::Pixel(box, 100, 5), GetSysColor(COLOR_ACTIVECAPTION));
            EXPECT_EQ(hl::Pixel(box, 2, 60), GetSysColor(COLOR_3DFACE));
            // Ink of the text right of the icon.
            RECT r;
            ::GetClientRect(box, &r);
            int ink = 0;
            // The scan starts at x = 59, past the icon and a gap of 12, and covers the icon's 32
            // rows. The caption bar and the buttons stay outside it, so the dark pixels found
            // belong to the text.
            for (int x = 15 + 32 + 12; x < r.right - 12; ++x)
                for (int y = 33; y < 33 + 32; ++y)
                    if (dark(hl::Pixel(box, x, y)))
                        ++ink;
            EXPECT_GT(ink, 20);
            HWND yes = ::GetDlgItem(box, IDYES), no = ::GetDlgItem(box, IDNO);
            ASSERT_TRUE(yes && no);
            char caption[32] = {};
            ::GetWindowText(no, caption, sizeof(caption));
            // The stored caption keeps the ampersand, which marks N as the letter that presses
            // this button.
            EXPECT_STREQ(caption, "&No");
            RECT ry, rn, rb;
            ::GetWindowRect(yes, &ry);
            ::GetWindowRect(no, &rn);
            ::GetWindowRect(box, &rb);
            EXPECT_EQ(ry.top, rn.top);
            EXPECT_LT(ry.right, rn.left);
            // The row is centred in the box, below the icon.
            EXPECT_NEAR(ry.left - rb.left, rb.right - rn.right, 1);
            // 33 + 32 = 65 is the icon's lower edge, so the buttons must start below it.
            EXPECT_GT(ry.top - rb.top, 33 + 32);
            hl::KeyPress(VK_RETURN);
        });
    }
}

TEST_F(MessageBoxDialogTest, LongTextWrapsWithinTheWorkArea)
{
    std::string text;
    // Sixty words make 410 characters with no line break of their own, so any line breaks have to
    // come from wrapping.
    for (int i = 0; i < 60; ++i)
        text += "word" + std::to_string(i) + " ";
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    RECT boxRect{}, shortRect{};
    RunBox(MB_OK, [&](HWND box) {
        ::GetWindowRect(box, &boxRect);
        hl::KeyPress(VK_RETURN);
    }, nullptr, text.c_str());
    // A box with the short default text gives the height to compare with.
    RunBox(MB_OK, [&](HWND box) {
        ::GetWindowRect(box, &shortRect);
        hl::KeyPress(VK_RETURN);
    });
    // The text may take five eighths of the work area's width, plus a margin of 15 on each side. A
    // work area 1024 pixels wide allows 640 + 30 = 670.
    EXPECT_LE(boxRect.right - boxRect.left, (work.right - work.left) * 5 / 8 + 2 * 15);
    EXPECT_GT(boxRect.bottom - boxRect.top, shortRect.bottom - shortRect.top + 20);  // several lines
    EXPECT_GE(boxRect.left, work.left);
    EXPECT_LE(boxRect.right, work.right);
}

TEST_F(MessageBoxDialogTest, CtrlCCopiesTheBoxAsText)
{
    // Empties the clipboard so that text left from before cannot satisfy the checks.
    sarvo::SetClipboardText("");
    RunBox(MB_OKCANCEL, [](HWND) {
        hl::KeyDown(VK_CONTROL);
        hl::KeyPress('C');
        // Control is released before Escape so that Escape arrives as a plain key and no later
        // input sees Control held down.
        hl::KeyUp(VK_CONTROL);
        // Copying leaves the box open, so it still needs an answer.
        hl::KeyPress(VK_ESCAPE);
    });
    const std::string copied = sarvo::GetClipboardText();
    EXPECT_NE(copied.find("Caption\n"), std::string::npos) << copied;
    EXPECT_NE(copied.find("Text of the box\n"), std::string::npos) << copied;
    EXPECT_NE(copied.find("OK   Cancel"), std::string::npos) << copied;
}

TEST_F(MessageBoxDialogTest, HeadlessMessageBoxStaysWithThePolicyAndTheRecord)
{
    // The drawn box is installed, yet the headless display must not use it: nobody could press a
    // button there and the call would wait for ever.
    sarvo::InstallDrawnMessageBoxes();
    sarvo::ClearMessageBoxLog();
    hl::AnswerMessageBoxes({IDNO});
    EXPECT_EQ(::MessageBox(nullptr, "Keep?", "Confirm", MB_YESNO), IDNO);
    EXPECT_EQ(::MessageBox(nullptr, "Again?", "Confirm", MB_YESNO | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 2u);
    EXPECT_EQ(sarvo::MessageBoxLog()[0].text, "Keep?");
    EXPECT_EQ(OpenBox(), nullptr);  // nothing was shown
    // The policy and the log are shared by the whole process, so both are reset for the tests that
    // follow.
    sarvo::SetMessageBoxPolicy(nullptr);
    sarvo::ClearMessageBoxLog();
}

// A display that no one sees (SDL's offscreen driver) leaves the answer to the
// policy, as the headless one does, instead of waiting for a press.
TEST_F(MessageBoxDialogTest, ABackendThatShowsNoWindowsLeavesTheBoxToThePolicy)
{
    // SDL reads this variable when its video part starts, so it must be set before Start. It is
    // removed right afterwards to keep it from affecting later starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto offscreen = std::make_unique<sarvo::SdlBackend>();
    const bool started = offscreen->Start(true);
    unsetenv("SDL_VIDEODRIVER");
    if (!started)
        GTEST_SKIP() << "this SDL has no offscreen driver";
    EXPECT_STREQ(offscreen->Name(), "sdl");
    EXPECT_FALSE(offscreen->ShowsWindows());

    // Should the box come up after all, closing it ends the wait.
    bool shown = false;
    CWnd timerWindow;
    timerWindow.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PendingAction() = [&](HWND box) {
        shown = true;
        ::PostMessage(box, WM_CLOSE, 0, 0);
    };
    ::SetTimer(timerWindow, 1, 1, ActWhenShown);

    sarvo::InstallDrawnMessageBoxes();
    // The policy says Yes while the box's default button is No, so the answer shows which of the
    // two decided.
    sarvo::SetMessageBoxPolicy([](const MessageBoxRecord&) { return IDYES; });
    // SetBackend hands back the backend it replaces. It is kept here and put back straight after
    // the one box, so the rest of the run has its headless display again.
    std::unique_ptr<sarvo::Backend> headless = sarvo::SetBackend(std::move(offscreen));
    const int answer = ::MessageBox(nullptr, "Keep?", "Confirm", MB_YESNO | MB_DEFBUTTON2);
    sarvo::SetBackend(std::move(headless));
    EXPECT_EQ(answer, IDYES);
    EXPECT_FALSE(shown);
    // The action was never run and refers to the local `shown`, so it must not stay in the shared
    // slot beyond this test.
    PendingAction() = nullptr;
    sarvo::SetMessageBoxPolicy(nullptr);
}
