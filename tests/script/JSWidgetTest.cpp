/*
 * Tests the script object of a single widget and what its methods do to the native window behind
 * it: geometry, enabling, visibility, focus, layout and messages. JSWidgetTest binds one widget
 * under the name wid to a window whose procedure counts what it receives, so a test can compare
 * the script's view, the widget's fields and the window. ScriptMessageTest does the same for a
 * frame and several control classes, to check which messages a script may send and how text is
 * passed. The last tests start functions with NewThread and pump messages on the test's thread
 * until the script reports that it is done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ScriptTestSupport.h"
#include "frame/Sarvo.h"
#include "platform/core/CWnd.h"
#include "platform/controls/ControlDefs.h"
#include "platform/core/WinApi.h"
#include "script/CJavaScript.h"
#include "script/ZyScriptArgs.h"

using namespace scripttest;

namespace {

// A widget with a real window whose procedure records what reaches it.
struct WindowedWidget : CountedWidget {
    WindowedWidget() : CountedWidget(true) {}
    // Callers get an untyped pointer and cast it to CWnd, as SetTextNative does below, so this
    // must be the address of the CWnd itself.
    void* getwindow() override { return &wnd; }
    int CalculateLayout() override {
        ++layouts;
        return 0;
    }
    int DoLayout() override {
        // Counts only when exactly one CalculateLayout has come before, so applied being 1 also
        // proves the order of the two calls.
        if (layouts == 1) ++applied;
        return 0;
    }
    CWnd wnd;
    int layouts = 0;
    int applied = 0;
};

int g_sizes = 0;
// The counters are global because the window procedure is a plain function with no fixture to
// reach.
int g_timerTicks = 0;

LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only a WM_SIZE with both parameters zero is counted, the form that Refresh produces; a real
    // change of size carries the new width and height in lParam.
    if (msg == WM_SIZE && wParam == 0 && lParam == 0) ++g_sizes;
    if (msg == WM_TIMER && wParam == 1) ++g_timerTicks;
    // A private message with a recognizable answer: WM_APP + 7 is 0x8007, or 32775, as the
    // SendMessage test writes it.
    if (msg == WM_APP + 7) return 77;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeWindow() {
    // The static initializer registers the class once per process, however many tests create a
    // window, and remembers whether that worked.
    static bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = TestProc;
        wc.lpszClassName = "ScriptTestWindow";
        return RegisterClass(&wc) != 0;
    }();
    if (!registered) return nullptr;
    return CreateWindowEx(0, "ScriptTestWindow", "", WS_POPUP | WS_VISIBLE, 10, 20, 200, 100, nullptr, nullptr,
                          nullptr, nullptr);
}

class JSWidgetTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        widget = std::make_unique<WindowedWidget>();
        hwnd = MakeWindow();
        ASSERT_NE(hwnd, nullptr);
        widget->wnd.Attach(hwnd);
        // The properties are read from the widget's fields, so these repeat the position and size
        // that MakeWindow gives the window.
        widget->left = 10;
        widget->top = 20;
        widget->width = 200;
        widget->height = 100;
        ASSERT_NE(BindLikeDocument(widget.get(), nullptr, "wid"), nullptr);
        // Reset last, so that messages from creating and binding the window do not count.
        g_sizes = 0;
    }
    void TearDown() override {
        // Some tests destroy the window themselves, hence the check. The widget goes before its
        // global name, and both before the base class tears down.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        widget.reset();
        Eval("delete globalThis.wid");
        ScriptTest::TearDown();
    }
    RECT Rect() {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
    std::unique_ptr<WindowedWidget> widget;
    HWND hwnd = nullptr;
};

TEST_F(JSWidgetTest, GetHandleIsTheWindowsHandle) {
    EXPECT_EQ(Eval("wid.GetHandle()"), std::to_string(IndexFromHandle(hwnd)));
    DestroyWindow(hwnd);
    // While the widget lives, a destroyed window is reported as handle 0; once the widget is gone
    // as well, the result is undefined.
    EXPECT_EQ(Eval("wid.GetHandle()"), "0");
}

TEST_F(JSWidgetTest, SetEnableAndSetVisibleTakeBooleansOrTheTextTrue) {
    // The order makes each change visible: the first case switches on, 'yes' must switch off
    // again, 'true' on, and 1 off. Everything but the boolean true and the exact lowercase text
    // counts as off, even a Boolean object.
    struct {
        const char* arg;
        bool on;
    } cases[] = {{"true", true}, {"'yes'", false}, {"'true'", true}, {"1", false}, {"false", false},
                 {"'TRUE'", false}, {"new Boolean(true)", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        Eval(std::string("wid.SetEnable(") + c.arg + "); wid.SetVisible(" + c.arg + ")");
        EXPECT_EQ(IsWindowEnabled(hwnd) != 0, c.on);
        EXPECT_EQ(widget->enabled, c.on);
        EXPECT_EQ(IsWindowVisible(hwnd) != 0, c.on);
        EXPECT_EQ(widget->visible, c.on);
    }
    // Any other argument count does nothing.
    Eval("wid.SetEnable(); wid.SetVisible(true, true); wid.SetEnable(true, 1)");
    // The last case left the window disabled and hidden, so a call that wrongly accepted one of
    // these argument lists with true would show here.
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(JSWidgetTest, SendMessageNeedsExactlyThreeArguments) {
    EXPECT_EQ(Eval("String(wid.SendMessage(0x8007, 1))"), "undefined");
    // The script gets an array of the result and the two parameters. The parameters come back as
    // unsigned 32-bit values, so -1 reads 4294967295.
    EXPECT_EQ(Eval("JSON.stringify(wid.SendMessage(0x8007, 5, -1))"), "[77,5,4294967295]");
    // Numeric text is converted, and 4.7 loses its fraction.
    EXPECT_EQ(Eval("JSON.stringify(wid.SendMessage('32775', '3', 4.7))"), "[77,3,4]");
}

TEST_F(JSWidgetTest, GeometryPropertiesReadFieldsAndWritesMoveTheWindow) {
    EXPECT_EQ(Eval("[wid.left, wid.top, wid.width, wid.height].join()"), "10,20,200,100");
    Eval("wid.left = '12'");
    EXPECT_EQ(widget->left, 12);
    EXPECT_EQ(Rect().left, 12);
    // Writing left moves the window without resizing it: 12 + 200 = 212.
    EXPECT_EQ(Rect().right, 212);
    // 150.4 becomes 150, while a text that is no number and an object leave top at 20 and height
    // at 100.
    Eval("wid.width = 150.4; wid.top = 'abc'; wid.height = {}");
    EXPECT_EQ(Rect().right - Rect().left, 150);
    EXPECT_EQ(Rect().top, 20);
    EXPECT_EQ(widget->height, 100);
    EXPECT_TRUE(EvalBool("Object.keys(JSWidget).join() == 'left,top,height,width'"));
}

TEST_F(JSWidgetTest, WithoutItsWindowTheObjectDoesNothingAndRaisesNothing) {
    DestroyWindow(hwnd);
    EXPECT_EQ(Eval("String(wid.width)"), "undefined");
    Eval("wid.left = 99; wid.SetEnable(true); wid.Refresh(); wid.Focus(); wid.Layout()");
    // With the window gone, a write does not reach the widget's field either.
    EXPECT_EQ(widget->left, 10);
    EXPECT_EQ(widget->layouts, 0);
    EXPECT_TRUE(Boxes().empty());
    // The second stage removes the widget too, leaving the script object with nothing behind it.
    widget.reset();
    EXPECT_EQ(Eval("String(wid.GetHandle()) + String(wid.SendMessage(1, 2, 3))"), "undefinedundefined");
}

TEST_F(JSWidgetTest, RefreshFocusAndLayout) {
    Eval("wid.Refresh()");
    EXPECT_EQ(g_sizes, 1);
    Eval("wid.Focus()");
    EXPECT_EQ(GetFocus(), hwnd);
    Eval("wid.Layout()");
    EXPECT_EQ(widget->layouts, 1);
    EXPECT_EQ(widget->applied, 1);
}

// Native windows of every class the platform has, each behind a widget
// object: a frame (dispatching through CWnd) holding the controls.
class ScriptMessageTest : public ScriptTest {
protected:
    struct Target {
        const char* name;
        const char* windowClass;  // null: the frame
        DWORD style;
    };
    // The frame has to stay first, because the child controls take widgets[0] as their parent, and
    // the edit control second, because the message test reaches it as widgets[1].
    static constexpr Target kTargets[] = {
        {"frame", nullptr, WS_POPUP | WS_VISIBLE},
        {"edit", "Edit", WS_CHILD | WS_VISIBLE | ES_MULTILINE},
        {"label", "Static", WS_CHILD | WS_VISIBLE | SS_NOTIFY},
        {"push", "Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
        {"spin", "msctls_updown32", WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT},
        {"tip", "tooltips_class32", WS_POPUP},
    };
    void SetUp() override {
        ScriptTest::SetUp();
        for (const Target& t : kTargets) {
            auto widget = std::make_unique<WindowedWidget>();
            if (!t.windowClass) {
                // The frame is created through CWnd and so gets CWnd's message dispatch; the
                // controls below are created natively and attached afterwards.
                ASSERT_TRUE(widget->wnd.CreateEx(0, AfxRegisterWndClass(0), "frame", t.style, RECT{0, 0, 300, 200},
                                                 nullptr, 0));
            } else {
                // The tooltip is a popup and gets no parent.
                HWND parent = t.style & WS_CHILD ? widgets[0]->wnd.GetSafeHwnd() : nullptr;
                HWND h = CreateWindowEx(0, t.windowClass, "", t.style, 10, 10, 100, 24, parent, nullptr, nullptr,
                                        nullptr);
                ASSERT_NE(h, nullptr) << t.name;
                widget->wnd.Attach(h);
            }
            ASSERT_NE(BindLikeDocument(widget.get(), nullptr, t.name), nullptr);
            widgets.push_back(std::move(widget));
        }
    }
    void TearDown() override {
        // Goes backwards so that the controls are destroyed before the frame that owns them.
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
            HWND h = (*it)->wnd.GetSafeHwnd();
            if (IsWindow(h)) DestroyWindow(h);
        }
        widgets.clear();
        for (const Target& t : kTargets) Eval(std::string("delete globalThis.") + t.name);
        ScriptTest::TearDown();
    }
    std::vector<std::unique_ptr<WindowedWidget>> widgets;
};

TEST_F(ScriptMessageTest, NoMessageFromAScriptCrashesOrUnmakesAWindow) {
    // Every message number up to past the reflected range, with parameters that
    // would be wild addresses; WM_CLOSE (0x10) would destroy the windows.
    Eval("function sweep(target) {"
         "  for (var m = 0; m < 0x2300; ++m)"
         "    if (m != 0x10) { target.SendMessage(m, 1, 1); target.SendMessage(m, -1, -1); }"
         "  return target.GetHandle();"
         "}");
    for (size_t i = 0; i < widgets.size(); ++i) {
        SCOPED_TRACE(kTargets[i].name);
        HWND h = widgets[i]->wnd.GetSafeHwnd();
        // A destroyed window would make GetHandle return 0, so the equal handle shows that it
        // outlived the sweep. Each target gets every number below 0x2300 except WM_CLOSE twice,
        // which is 2 * 8959 = 17918 messages.
        EXPECT_EQ(Eval(std::string("sweep(") + kTargets[i].name + ")"), std::to_string(IndexFromHandle(h)));
        EXPECT_TRUE(IsWindow(h));
    }
}

TEST_F(ScriptMessageTest, MessagesWithAddressesAreRefusedAndTextIsConverted) {
    // Gives the edit control a known text, so that the later WM_GETTEXT can show that the refused
    // WM_SETTEXT changed nothing.
    SetWindowText(widgets[1]->wnd.GetSafeHwnd(), "start");
    struct {
        const char* call;
        const char* result;  // JSON of what the script gets
    } cases[] = {
        // Addresses given as numbers: undefined, and nothing was sent.
        {"edit.SendMessage(0x0C, 0, 1)", "undefined"},             // WM_SETTEXT
        {"frame.SendMessage(0x2B, 5, 1)", "undefined"},            // WM_DRAWITEM
        {"frame.SendMessage(0x4E, 5, 1)", "undefined"},            // WM_NOTIFY
        {"frame.SendMessage(0x202B, 5, 1)", "undefined"},          // the reflected WM_DRAWITEM
        {"edit.SendMessage(0xB0, 1, 0)", "undefined"},             // EM_GETSEL with an address
        {"edit.SendMessage(0xC4, 0, 1)", "undefined"},             // EM_GETLINE
        {"tip.SendMessage(0x404, 0, 1)", "undefined"},             // TTM_ADDTOOL
        {"spin.SendMessage(0x46B, 1, 1)", "undefined"},            // UDM_SETACCEL
        {"frame.SendMessage(0x82, 0, 0)", "undefined"},            // WM_NCDESTROY: the system's own
        {"frame.SendMessage(0x02, 0, 0)", "undefined"},            // WM_DESTROY
        {"edit.SendMessage(0x0D, 100, 0)", "[5,100,\"start\"]"},  // WM_GETTEXT reads into a string
        // Text goes in as the script's string and comes back as one.
        {"edit.SendMessage(0x0C, 0, 'h\u00e9llo')", "[1,0,\"h\u00e9llo\"]"},
        {"edit.SendMessage(0x0E, 0, 0)", "[6,0,0]"},               // WM_GETTEXTLENGTH in bytes
        {"edit.SendMessage(0x0D, 100, 1)", "[6,100,\"h\u00e9llo\"]"},
        {"edit.SendMessage(0x0D, 3, 0)", "[1,3,\"h\"]"},           // room for 2 bytes: not half of the \u00e9
        {"edit.SendMessage(0x0D, 0, 0)", "[0,0,\"\"]"},
        {"edit.SendMessage(0xB1, 0, 1)", "[0,0,1]"},               // EM_SETSEL of the "h"
        {"edit.SendMessage(0xC2, 0, 'E')", "[0,0,\"E\"]"},         // EM_REPLACESEL
        {"edit.SendMessage(0xB0, 0, 0)", "[65537,0,0]"},           // EM_GETSEL packs 1 and 1
        {"frame.SendMessage(0x0C, 0, 'title')", "[1,0,\"title\"]"},
        {"spin.SendMessage(0x46F, 0, 9)", "[0,0,9]"},              // UDM_SETRANGE32 holds numbers
        {"spin.SendMessage(0x472, 0, 0)", "[0,0,0]"},              // UDM_GETPOS32 without its out address
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // JSON.stringify of undefined is again undefined, so a refused message yields that bare
        // word while an accepted one yields an array.
        EXPECT_EQ(Eval(std::string("JSON.stringify(") + c.call + ")"), c.result);
    }
    char text[32] = {};
    GetWindowText(widgets[1]->wnd.GetSafeHwnd(), text, sizeof text);
    EXPECT_STREQ(text, "E\u00e9llo");
    GetWindowText(widgets[0]->wnd.GetSafeHwnd(), text, sizeof text);
    EXPECT_STREQ(text, "title");
    for (const auto& w : widgets) EXPECT_TRUE(IsWindow(w->wnd.GetSafeHwnd()));
}

bool SetTextNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string text;
    // Bad arguments end the call quietly: returning true tells the engine that no exception is
    // pending, and the script gets undefined.
    if (!args.get(0).isObject() || !ZyScriptArgs::ToUtf8(cx, args.get(1), &text)) return true;
    auto* w = g_JavaScript->GetWidget(&args[0].toObject());
    // The widget may be detached from its object, or its window may be gone; in both cases nothing
    // is set.
    HWND h = w ? CWnd::SafeHwnd(static_cast<CWnd*>(w->getwindow())) : nullptr;
    if (h) SetWindowText(h, text.c_str());
    return true;
}

bool TicksNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    args.rval().setInt32(g_timerTicks);
    return true;
}

// Dispatches messages on the calling thread until the script condition holds. After ten seconds it
// gives up without reporting a failure, so the caller has to check the outcome itself.
void PumpUntil(const std::string& condition) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG msg;
    while (!EvalBool(condition) && std::chrono::steady_clock::now() < until) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST_F(JSWidgetTest, NewThreadWorkerSleepsWhileTheWindowKeepsGettingMessages) {
    static JSFunctionSpec fns[] = {JS_FN("setText", SetTextNative, 2, 0), JS_FN("ticks", TicksNative, 0, 0),
                                   JS_FS_END};
    // A null object puts the functions on the global object, where the worker calls them by bare
    // name.
    ASSERT_EQ(g_JavaScript->AddFunction(nullptr, fns), 0);
    g_timerTicks = 0;
    // Timer id 1 is the one that TestProc counts.
    ASSERT_NE(SetTimer(hwnd, 1, 10, nullptr), 0u);
    // Eight steps of 30 ms each. The worker stores the tick count at each step, so the growth of
    // seen tells whether timer messages were handled during its sleeps. done is cleared first,
    // because PumpUntil waits for it to be set.
    Eval("function work(a) {"
         "  seen = [];"
         "  for (var i = 0; i < 8; ++i) { setText(wid, 'step ' + i); seen.push(ticks()); Sleep(30); }"
         "  done = a.length + ':' + a[0];"
         "}"
         "done = undefined;");
    Eval("NewThread('work')");
    PumpUntil("done !== undefined");
    KillTimer(hwnd, 1);
    EXPECT_EQ(Eval("done"), "2:2");
    char text[32] = {};
    GetWindowText(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "step 7");
    // The worker's function is one call on this thread; only its Sleeps let the timer through.
    EXPECT_GE(EvalInt("seen[7] - seen[0]"), 3) << Eval("seen.join()");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(JSWidgetTest, NewThreadOfAMissingFunctionShowsCallFunctionError) {
    Eval("NewThread('noSuchWorker')");
    Eval("function mark(n) { marked = n; } marked = 0;");
    // The text may be a call with its own arguments and not just a function name.
    Eval("NewThread('mark(5)')");
    // Both calls have a wrong argument count and must start nothing, otherwise marked could end as
    // 1.
    Eval("NewThread(); NewThread('mark(1)', 'extra')");
    PumpUntil("marked == 5");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG msg;
    // The box for the missing function may come after mark has run, so it is waited for
    // separately, again for at most ten seconds.
    while (Boxes().empty() && std::chrono::steady_clock::now() < until) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "noSuchWorker");
    EXPECT_EQ(Boxes()[0].caption, "Call Function Error");
    EXPECT_EQ(Eval("marked"), "5");
}

TEST_F(JSWidgetTest, SleepOutsideAWorkerCallDispatchesNothing) {
    g_timerTicks = 0;
    SetTimer(hwnd, 1, 5, nullptr);
    Eval("Sleep(60)");
    // The 5 ms timer falls due many times during the 60 ms, but a Sleep called directly through
    // Eval handles no messages, so the window procedure sees none of them.
    EXPECT_EQ(g_timerTicks, 0);
    KillTimer(hwnd, 1);
}

}  // namespace
