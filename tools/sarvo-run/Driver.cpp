/*
 * Runs an application under a JavaScript test script and reports in TAP on standard output. Drive
 * reads the script, selects the headless backend with a manual clock and lets a Runner start the
 * application. Once the main window is shown, a callback installs the message box policy and a
 * watchdog timer, runs the script and closes the window. The script works through natives on a
 * global Test object, which find a widget, turn it into screen coordinates and feed input to the
 * display. Natives, policy and watchdog share one DriveState through g_drive, which is therefore
 * set before the runner starts.
 */
#include "Driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "controls/CZyStatic.h"
#include "controls/ZyControl.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/GdiDefs.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/RegularFile.h"
#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"

#include <js/Equality.h>
#include "script/ZyScriptArgs.h"
#include "window/CZyWindow.h"
#include "xul/CZyWidget.h"

namespace fs = std::filesystem;
namespace headless = sarvo::headless;

namespace sarvo::run {

namespace {

// One drive per process: the natives reach it here.
struct DriveState {
    // Doubles as the number of the latest TAP line, and its final value becomes the plan.
    int checks = 0;
    int failed = 0;
    std::deque<int> answers;  // for the next message boxes, in order
    uint64_t allowedUntil = 0;  // the display time the script has let pass
};
// Set only while Drive runs. The watchdog and the message box policy test it for null; the natives
// use it directly, since the script runs only in between.
DriveState* g_drive = nullptr;

// The clock moves past what the script allowed only when a loop nested in
// a call of the script (a modal window) sits idle: nothing the script
// does can reach it any more, so after this much display time the run ends.
constexpr uint64_t kStuckMs = 60 * 1000;
// The limit is tested once per period, so a stuck run ends at the first tick beyond kStuckMs, not
// exactly on it.
constexpr UINT kWatchMs = 1000;

// One hour. The bound also keeps the int arithmetic of WaitFor far from overflow.
constexpr int kMaxWaitMs = 3600 * 1000;

// Raises the allowance before the clock moves, because timers that fall due on the way, the
// watchdog among them, compare the time with it. At time 5000 a wait of 200 allows 5200. In the
// other order a wait of more than a minute could look like a hang.
void Advance(int ms)
{
    g_drive->allowedUntil = headless::Now() + static_cast<uint64_t>(ms);
    headless::AdvanceClock(static_cast<uint64_t>(ms));
}

// A TAP description stays on its line and holds no directive.
std::string TapText(const std::string& text)
{
    // "#" is escaped since TAP reads words such as SKIP after it as a directive: "item #1" becomes
    // "item \#1". A CR LF pair becomes two blanks.
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            out += ' ';
        else if (c == '#')
            out += "\\#";
        else
            out += c;
    }
    return out;
}

// A diagnostic line is a comment already: it only has to stay one line.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

void Line(const std::string& text)
{
    std::fputs((text + "\n").c_str(), stdout);
    // Flushed line by line, because the watchdog ends the process with _Exit, which need not write
    // out buffered text.
    std::fflush(stdout);
}

bool Fail(JSContext* cx, const std::string& message)
{
    // A native reports failure by a pending exception together with the result false, so callers
    // can return this function's result directly. The message goes through "%s" so that a percent
    // sign in it is not read as a format.
    JS_ReportErrorUTF8(cx, "%s", message.c_str());
    return false;
}

// "file:line" of the innermost script frame: the test file's line that called.
std::string CallerLocation(JSContext* cx)
{
    JS::AutoFilename file;
    unsigned line = 0;
    // With no script frame on the stack the result is empty, and callers test for this before they
    // print it.
    if (!JS::DescribeScriptedCaller(cx, &file, &line))
        return "";
    return std::string(file.get() ? file.get() : "") + ":" + std::to_string(line);
}

// JSON text of a value where it has one (*isJson), else its string form.
std::string Describe(JSContext* cx, JS::HandleValue v, bool* isJson = nullptr)
{
    if (isJson)
        *isJson = false;
    JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
    JS::RootedValue json(cx), text(cx);
    std::string out;
    // undefined and symbols have no JSON text of their own, so they go straight to the fallback. A
    // function passes this test, but stringify returns undefined for it and the isString check
    // sends it on as well.
    if (!v.isUndefined() && !v.isSymbol() && global && JS_GetProperty(cx, global, "JSON", &json) &&
        json.isObject()) {
        JS::RootedObject jsonObject(cx, &json.toObject());
        JS::RootedValueArray<1> argv(cx);
        argv[0].set(v);
        if (JS_CallFunctionName(cx, jsonObject, "stringify", argv, &text) && text.isString() &&
            ZyScriptArgs::ToUtf8(cx, text, &out)) {
            if (isJson)
                *isJson = true;
            return out;
        }
    }
    // stringify throws on a cycle, for example; the exception must not surface in the script,
    // which only asked for a comparison.
    JS_ClearPendingException(cx);
    // Handled before the text conversion, because converting a symbol to a string throws in
    // JavaScript.
    if (v.isSymbol())
        return "a symbol";
    if (!ZyScriptArgs::ToUtf8(cx, v, &out))
        out = "(a value without text)";
    return out;
}

// The object a script path ("main.body.ok") names, walked from the global object.
JSObject* ObjectAtPath(JSContext* cx, const std::string& path)
{
    JS::RootedObject at(cx, JS::CurrentGlobalOrNull(cx));
    if (!at || path.empty())
        return nullptr;
    size_t start = 0;
    // For "main.ok" the first round takes "main" up to the dot at 4 and restarts at 5; the second
    // finds no dot and ends. Since start may equal the size, a trailing dot as in "main." gives
    // one more, empty name and is refused.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (name.empty())
            return nullptr;
        JS::RootedString s(cx, ZyScriptArgs::NewString(cx, name));
        JS::RootedId id(cx);
        JS::RootedValue v(cx);
        // Reading a property can run a getter that throws. This counts as "nothing there", so the
        // exception is dropped and the caller decides whether that is an error.
        if (!s || !JS_StringToId(cx, s, &id) || !JS_GetPropertyById(cx, at, id, &v)) {
            JS_ClearPendingException(cx);
            return nullptr;
        }
        // A missing property reads as undefined and ends the walk here, as a number or a text
        // does.
        if (!v.isObject())
            return nullptr;
        at = &v.toObject();
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    // The rooting ends with this return, so the caller has to use the pointer at once, before
    // anything that may collect garbage.
    return at;
}

// The widget a path or a widget object names. Null with no exception when
// there is none; false with an exception for an argument of another kind.
bool WidgetArgument(JSContext* cx, const JS::CallArgs& args, const char* method, CZyWidget** widget,
                    std::string* name = nullptr)
{
    *widget = nullptr;
    // get answers undefined for an argument that was not passed, while args[i] needs i below the
    // argument count.
    JS::HandleValue v = args.get(0);
    if (v.isObject()) {
        *widget = g_JavaScript->GetWidget(&v.toObject());
        if (name)
            *name = "(object)";
        // An object that belongs to no widget leaves *widget null and still counts as success;
        // RequiredWidget turns that into an error, Find into null.
        return true;
    }
    if (!v.isString())
        return Fail(cx, std::string("Test.") + method + ": the first argument must be a widget's path");
    std::string path;
    if (!ZyScriptArgs::ToUtf8(cx, v, &path))
        return Fail(cx, std::string("Test.") + method + ": the path is not text");
    if (name)
        *name = path;
    if (JSObject* obj = ObjectAtPath(cx, path))
        *widget = g_JavaScript->GetWidget(obj);
    return true;
}

bool RequiredWidget(JSContext* cx, const JS::CallArgs& args, const char* method, CZyWidget** widget)
{
    std::string name;
    if (!WidgetArgument(cx, args, method, widget, &name))
        return false;
    // Separates "no such widget" from a wrong argument, for which WidgetArgument has already set
    // an exception.
    if (!*widget)
        return Fail(cx, std::string("Test.") + method + ": no widget at \"" + name + "\"");
    return true;
}

HWND OwnWindow(CZyWidget* widget)
{
    // The cast gives null for a widget that is no CWnd, and SafeHwnd is relied on to pass this on
    // as a null handle. IsWindow then drops a handle whose window has been destroyed meanwhile.
    HWND h = CWnd::SafeHwnd(dynamic_cast<CWnd*>(widget));
    return h && ::IsWindow(h) ? h : nullptr;
}

// The native window a widget draws in: its own, or for a windowless one
// (a box, a spacer) the window its layout rectangle lies in.
HWND DrawingWindow(CZyWidget* widget)
{
    if (HWND own = OwnWindow(widget))
        return own;
    HWND h = CWnd::SafeHwnd(ZyControl::ParentWindow(*widget));
    return h && ::IsWindow(h) ? h : nullptr;
}

bool ScreenRect(CZyWidget* widget, RECT* out)
{
    if (HWND own = OwnWindow(widget))
        return ::GetWindowRect(own, out);
    HWND parent = DrawingWindow(widget);
    if (!parent)
        return false;
    // The layout rectangle counts from the client area of the parent window, so its screen
    // position is added: with the origin at (100, 50), left 10 and top 20 become 110 and 70.
    RECT r = ZyControl::LayoutRect(*widget);
    POINT origin{0, 0};
    ::ClientToScreen(parent, &origin);
    *out = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    return true;
}

bool Enabled(CZyWidget* widget)
{
    HWND h = DrawingWindow(widget);
    // A widget with its own window is judged by the state of that window, since the field may lag
    // behind; only a windowless one is judged by its enabled field.
    if (!h || (!OwnWindow(widget) && !widget->enabled))
        return false;
    // A disabled parent keeps input from its children too.
    HWND root = ::GetAncestor(h, GA_ROOT);
    // Climbs from the drawing window to its top-level window and stops there. GetParent on a
    // top-level window can return its owner, and a dialog must not count as disabled because its
    // owner is.
    for (HWND w = h; w; w = w == root ? nullptr : ::GetParent(w))
        if (!::IsWindowEnabled(w))
            return false;
    return true;
}

bool Visible(CZyWidget* widget)
{
    HWND h = DrawingWindow(widget);
    // The same division as in Enabled: the visible field counts only for a windowless widget,
    // while the window has to be visible in both cases.
    if (!h || (!OwnWindow(widget) && !widget->visible) || !::IsWindowVisible(h))
        return false;
    // Being visible to the window system is not enough; the top-level window must also be on the
    // headless display.
    return headless::IsShownOnDisplay(::GetAncestor(h, GA_ROOT));
}

std::string Text(CZyWidget* widget)
{
    // A static draws its text itself and leaves its window's text empty.
    if (auto* label = dynamic_cast<CZyStatic*>(widget))
        return label->text;
    if (HWND own = OwnWindow(widget)) {
        int length = ::GetWindowTextLength(own);
        // One more than the length for the terminating zero: "Ok" has length 2, gets a buffer of
        // 3, and the copied count of 2 cuts it back.
        std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
        int got = ::GetWindowText(own, text.data(), static_cast<int>(text.size()));
        text.resize(static_cast<size_t>(std::max(got, 0)));
        return text;
    }
    // The false asks for the translated value, so a label "_OK" is returned as the user reads it.
    return widget->Get(std::string("label"), false);
}

// The point a pointer call aims at: (x, y) inside the widget when given,
// else its centre, in screen coordinates.
constexpr unsigned kNoOffset = ~0u;

// Shared by the calls that need a point. Where the second and third arguments mean something else,
// as dx and dy do in Drag, the caller passes kNoOffset and gets the centre.
bool TargetPoint(JSContext* cx, const JS::CallArgs& args, const char* method, POINT* p, unsigned offsetArg = 1)
{
    CZyWidget* widget = nullptr;
    if (!RequiredWidget(cx, args, method, &widget))
        return false;
    RECT r;
    if (!ScreenRect(widget, &r))
        return Fail(cx, std::string("Test.") + method + ": the widget has no window on the display");
    *p = POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
    // kNoOffset is tested first because adding 1 to it wraps to 0. Both coordinates must be
    // present, so a lone x is ignored and the centre stays: a widget from 100 to 150 gives 125,
    // and with an x of 5 gives 105.
    if (offsetArg != kNoOffset && args.length() > offsetArg + 1 && !args[offsetArg].isUndefined()) {
        int x = 0, y = 0;
        if (!ZyScriptArgs::ToInt(cx, args[offsetArg], &x) || !ZyScriptArgs::ToInt(cx, args[offsetArg + 1], &y))
            return Fail(cx, std::string("Test.") + method + ": x and y must be numbers");
        *p = POINT{r.left + x, r.top + y};
    }
    return true;
}

bool IntArgument(JSContext* cx, const JS::CallArgs& args, unsigned i, const char* method, const char* what, int* out)
{
    // The type test comes first so that a text such as "5" is refused instead of converted. It
    // also proves the argument exists, which args[i] needs.
    if (!args.get(i).isNumber() || !ZyScriptArgs::ToInt(cx, args[i], out))
        return Fail(cx, std::string("Test.") + method + ": " + what + " must be a number");
    return true;
}

// --- the Test object's methods ---

bool Find(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* widget = nullptr;
    // Uses WidgetArgument instead of RequiredWidget, so a script can ask whether a widget exists
    // and get null back without an exception.
    if (!WidgetArgument(cx, args, "Find", &widget))
        return false;
    // A widget without a script object of its own can answer with that of an ancestor.
    JSObject* obj = widget ? widget->getScriptObject() : nullptr;
    if (obj)
        args.rval().setObject(*obj);
    else
        args.rval().setNull();
    return true;
}

bool Rect(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* widget = nullptr;
    if (!RequiredWidget(cx, args, "Rect", &widget))
        return false;
    RECT r;
    // The widget exists but has no window to be measured in, which gives null and not an error.
    if (!ScreenRect(widget, &r)) {
        args.rval().setNull();
        return true;
    }
    // Position and size, not two corners: a rectangle from (10, 20) to (110, 50) becomes [10, 20,
    // 100, 30].
    JS::RootedValueArray<4> values(cx);
    values[0].setInt32(r.left);
    values[1].setInt32(r.top);
    values[2].setInt32(r.right - r.left);
    values[3].setInt32(r.bottom - r.top);
    JSObject* array = JS::NewArrayObject(cx, values);
    if (!array)
        return false;
    args.rval().setObject(*array);
    return true;
}

// The query is a template argument because the method table takes plain function pointers with no
// room for extra data.
template <bool (*Query)(CZyWidget*)>
bool WidgetFlag(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* widget = nullptr;
    // The name only serves the error text. A third query would need its own case here, or it would
    // be reported as "Enabled".
    if (!RequiredWidget(cx, args, Query == &Visible ? "Visible" : "Enabled", &widget))
        return false;
    args.rval().setBoolean(Query(widget));
    return true;
}

bool TextOf(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* widget = nullptr;
    if (!RequiredWidget(cx, args, "Text", &widget))
        return false;
    return ZyScriptArgs::SetString(cx, args.rval(), Text(widget));
}

// The pointer calls that aim at one point of a widget.
void LeftClick(int x, int y) { headless::Click(x, y); }
// Together with LeftClick this gives the clicks the plain (int, int) shape that PointerAction
// takes as its template argument.
void RightClick(int x, int y) { headless::Click(x, y, MouseButton::Right); }

template <void (*Act)(int, int)>
bool PointerAction(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Used in error messages only. Whatever matches none of the comparisons is called "Hover", so
    // a new action has to be added here too.
    const char* method = Act == &LeftClick ? "Click" : Act == &RightClick ? "RightClick"
                                                     : Act == &headless::DoubleClick ? "DoubleClick" : "Hover";
    POINT p;
    if (!TargetPoint(cx, args, method, &p))
        return false;
    Act(p.x, p.y);
    return true;
}

bool Drag(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    POINT p;
    int dx = 0, dy = 0;
    if (!TargetPoint(cx, args, "Drag", &p, kNoOffset) || !IntArgument(cx, args, 1, "Drag", "dx", &dx) ||
        !IntArgument(cx, args, 2, "Drag", "dy", &dy))
        return false;
    // dx and dy are relative to the centre: from (50, 40), a dx of 30 and a dy of -10 end the drag
    // at (80, 30).
    headless::Drag(p.x, p.y, p.x + dx, p.y + dy);
    return true;
}

bool Wheel(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    POINT p;
    int notches = 0;
    if (!TargetPoint(cx, args, "Wheel", &p, kNoOffset) || !IntArgument(cx, args, 1, "Wheel", "notches", &notches))
        return false;
    // Keeps the product below within int: 1000 notches of WHEEL_DELTA 120 make 120000.
    if (notches < -1000 || notches > 1000)
        return Fail(cx, "Test.Wheel: notches must be between -1000 and 1000");
    // Brings the pointer to the widget before the wheel turns there.
    headless::MouseMove(p.x, p.y);
    headless::Wheel(p.x, p.y, notches * WHEEL_DELTA);
    return true;
}

bool HasFocusWithin(HWND h)
{
    HWND focus = ::GetFocus();
    // The focus may sit in a descendant of the widget's window, which counts as well. A null
    // handle gives false, so Type clicks a windowless widget whatever has the focus.
    return h && focus && (focus == h || ::IsChild(h, focus));
}

bool Type(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyWidget* widget = nullptr;
    std::string text;
    if (!RequiredWidget(cx, args, "Type", &widget))
        return false;
    if (!args.get(1).isString() || !ZyScriptArgs::ToUtf8(cx, args[1], &text))
        return Fail(cx, "Test.Type: the text must be a string");
    // Focus comes the way a user gives it: a click, which a disabled or
    // covered widget does not get.
    if (!HasFocusWithin(OwnWindow(widget))) {
        // Reached only without focus: a click on a widget that already has it could move the caret
        // or the selection and change where the text goes.
        POINT p;
        if (!TargetPoint(cx, args, "Type", &p, kNoOffset))
            return false;
        headless::Click(p.x, p.y);
    }
    // Takes no target: the text goes wherever the focus is now, even if the click did not bring it
    // to the widget.
    headless::Type(text);
    return true;
}

// Also pairs message box buttons with their ids in Answer, where vk holds the id.
struct KeyName {
    const char* name;
    UINT vk;
};
// The names are lower case because VirtualKey lowers its input before comparing; an entry with a
// capital would never match.
constexpr KeyName kKeys[] = {
    {"enter", VK_RETURN},   {"return", VK_RETURN},  {"tab", VK_TAB},       {"escape", VK_ESCAPE},
    {"esc", VK_ESCAPE},     {"space", VK_SPACE},    {"backspace", VK_BACK}, {"delete", VK_DELETE},
    {"insert", VK_INSERT},  {"home", VK_HOME},      {"end", VK_END},       {"pageup", VK_PRIOR},
    {"pagedown", VK_NEXT},  {"left", VK_LEFT},      {"right", VK_RIGHT},   {"up", VK_UP},
    {"down", VK_DOWN},      {"shift", VK_SHIFT},    {"ctrl", VK_CONTROL},  {"control", VK_CONTROL},
    {"alt", VK_MENU},
};

std::string Lower(std::string s)
{
    // Touches ASCII letters only, so the result does not depend on the locale and the bytes of
    // other UTF-8 characters pass unchanged.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::optional<UINT> VirtualKey(const std::string& name)
{
    std::string key = Lower(name);
    // The codes of letters and digits equal their ASCII characters, letters in upper case: "a"
    // gives 'A' and "7" gives '7'. Digits sort before letters, which is what the comparison with
    // 'a' relies on.
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9')))
        return static_cast<UINT>(key[0] >= 'a' ? key[0] - 'a' + 'A' : key[0]);
    // At least two characters, so that a plain "f" stays the letter handled above.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f' && key[1] >= '1' && key[1] <= '9') {
        int n = std::atoi(key.c_str() + 1);
        // atoi stops at the first non-digit, so the number is written out again and compared:
        // "f1x" reads as 1, but "1" is not "1x". "f5" gives VK_F1 + 4, and "f25" is out of range.
        if (n >= 1 && n <= 24 && std::to_string(n) == key.substr(1))
            return static_cast<UINT>(VK_F1 + n - 1);
    }
    for (const KeyName& k : kKeys)
        if (key == k.name)
            return k.vk;
    return std::nullopt;
}

bool Key(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name, modifiers;
    if (!args.get(0).isString() || !ZyScriptArgs::ToUtf8(cx, args[0], &name))
        return Fail(cx, "Test.Key: the key must be a name such as \"Enter\" or \"A\"");
    std::optional<UINT> vk = VirtualKey(name);
    if (!vk)
        return Fail(cx, "Test.Key: unknown key \"" + name + "\"");
    if (!args.get(1).isUndefined() && (!args[1].isString() || !ZyScriptArgs::ToUtf8(cx, args[1], &modifiers)))
        return Fail(cx, "Test.Key: the modifiers must be text such as \"ctrl+shift\"");
    // The whole list is parsed before a key goes down, so an unknown modifier leaves no key held.
    std::vector<UINT> held;
    size_t start = 0;
    // Empty text means no modifiers and skips the loop. Otherwise the walk is that of
    // ObjectAtPath, and "ctrl+" is refused for its empty last part.
    while (!modifiers.empty() && start <= modifiers.size()) {
        size_t plus = modifiers.find('+', start);
        std::string part = Lower(modifiers.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        UINT m = part == "shift"                       ? VK_SHIFT
                 : part == "ctrl" || part == "control" ? VK_CONTROL
                 : part == "alt"                       ? VK_MENU
                                                       : 0;
        // None of the modifier codes is 0, so 0 can mark a name that is not known.
        if (!m)
            return Fail(cx, "Test.Key: unknown modifier \"" + part + "\" (shift, ctrl or alt)");
        held.push_back(m);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (UINT m : held)
        headless::KeyDown(m);
    headless::KeyPress(*vk);
    // Released in reverse order, as fingers would: "ctrl+shift" goes ctrl down, shift down, key,
    // shift up, ctrl up.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        headless::KeyUp(*it);
    return true;
}

bool Wait(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    int ms = 0;
    if (!IntArgument(cx, args, 0, "Wait", "ms", &ms))
        return false;
    // A negative value must not get through, since Advance casts to an unsigned type and would see
    // an enormous time.
    if (ms < 0 || ms > kMaxWaitMs)
        return Fail(cx, "Test.Wait: ms must be between 0 and " + std::to_string(kMaxWaitMs));
    Advance(ms);
    return true;
}

bool WaitFor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (!args.get(0).isObject() || !JS::IsCallable(&args[0].toObject()))
        return Fail(cx, "Test.WaitFor: the first argument must be a function");
    int ms = 0;
    if (!IntArgument(cx, args, 1, "WaitFor", "ms", &ms))
        return false;
    if (ms < 0 || ms > kMaxWaitMs)
        return Fail(cx, "Test.WaitFor: ms must be between 0 and " + std::to_string(kMaxWaitMs));
    // Rooted, because each call of the function can collect garbage and move objects.
    JS::RootedValue fn(cx, args[0]), result(cx);
    JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
    constexpr int kStepMs = 10;
    // The function is asked before time passes and once more after the last step, which is
    // shortened to fit: 25 ms asks at 0, 10, 20 and 25. With 0 ms it is asked once.
    for (int waited = 0;; waited += kStepMs) {
        // An exception thrown by the function ends the wait and goes on to the script's caller.
        if (!JS_CallFunctionValue(cx, global, fn, JS::HandleValueArray::empty(), &result))
            return false;
        if (JS::ToBoolean(result)) {
            args.rval().setBoolean(true);
            return true;
        }
        if (waited >= ms)
            break;
        Advance(std::min(kStepMs, ms - waited));
    }
    args.rval().setBoolean(false);
    return true;
}

bool Screenshot(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string file;
    if (!args.get(0).isString() || !ZyScriptArgs::ToUtf8(cx, args[0], &file) || file.empty())
        return Fail(cx, "Test.Screenshot: the file name must be a string");
    std::error_code ec;
    // A relative name counts from the current directory of the process.
    std::string path = fs::absolute(file, ec).string();
    // Handles the waiting messages first, so that pending paints are in the picture.
    headless::Pump();
    // A file that cannot be written gives false, not an exception, so the script can check it.
    args.rval().setBoolean(!ec && Runner::WriteScreenshot(path));
    return true;
}

bool Pixel(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    int x = 0, y = 0;
    if (!IntArgument(cx, args, 0, "Pixel", "x", &x) || !IntArgument(cx, args, 1, "Pixel", "y", &y))
        return false;
    // The default answer for a point with no window and for a colour that cannot be read.
    args.rval().setNull();
    HWND top = headless::DisplayWindowAt(x, y);
    if (!top)
        return true;
    RECT r = headless::DisplayRect(top);
    // The point is given in display coordinates and read relative to the window: x 110 in a window
    // at 100 is column 10.
    COLORREF c = headless::Pixel(top, x - r.left, y - r.top);
    if (c == CLR_INVALID)
        return true;
    // Exactly fits "#", six hex digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return ZyScriptArgs::SetString(cx, args.rval(), text);
}

bool MessageBoxes(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    const std::vector<sarvo::MessageBoxRecord>& log = sarvo::MessageBoxLog();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, log.size()));
    if (!array)
        return false;
    // A failing step leaves its exception pending, so returning false is enough. The box and its
    // texts are rooted because each later allocation may collect garbage.
    for (size_t i = 0; i < log.size(); ++i) {
        JS::RootedObject box(cx, JS_NewPlainObject(cx));
        JS::RootedValue caption(cx), text(cx);
        if (!box || !ZyScriptArgs::SetString(cx, &caption, log[i].caption) ||
            !ZyScriptArgs::SetString(cx, &text, log[i].text) ||
            !JS_DefineProperty(cx, box, "caption", caption, JSPROP_ENUMERATE) ||
            !JS_DefineProperty(cx, box, "text", text, JSPROP_ENUMERATE) ||
            !JS_DefineProperty(cx, box, "type", static_cast<double>(log[i].type), JSPROP_ENUMERATE) ||
            !JS_DefineProperty(cx, box, "result", log[i].result, JSPROP_ENUMERATE) ||
            !JS_DefineElement(cx, array, static_cast<uint32_t>(i), box, JSPROP_ENUMERATE))
            return false;
    }
    args.rval().setObject(*array);
    return true;
}

bool Answer(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    static const KeyName kButtons[] = {{"ok", IDOK},         {"cancel", IDCANCEL}, {"abort", IDABORT},
                                       {"retry", IDRETRY},   {"ignore", IDIGNORE}, {"yes", IDYES},
                                       {"no", IDNO}};
    // Button ids run from IDOK, 1, to IDNO, 7, which leaves 0 free to mean that the argument names
    // no button.
    int answer = 0;
    if (args.get(0).isNumber()) {
        if (!ZyScriptArgs::ToInt(cx, args[0], &answer) || answer < IDOK || answer > IDNO)
            answer = 0;
    } else if (args.get(0).isString()) {
        std::string name;
        if (ZyScriptArgs::ToUtf8(cx, args[0], &name))
            for (const KeyName& b : kButtons)
                if (Lower(name) == b.name)
                    answer = static_cast<int>(b.vk);
    }
    if (!answer)
        return Fail(cx, "Test.Answer: the button must be \"ok\", \"cancel\", \"yes\", \"no\", \"abort\", \"retry\", "
                        "\"ignore\" or its number 1 to 7");
    // Only queued: the policy installed in Drive takes it when the next box opens, so a script has
    // to call Answer before the action that opens the box.
    g_drive->answers.push_back(answer);
    return true;
}

bool Report(JSContext* cx, bool passed, const JS::CallArgs& args, unsigned textArg, const std::string& details)
{
    std::string text;
    if (!args.get(textArg).isUndefined() && !ZyScriptArgs::ToUtf8(cx, args[textArg], &text))
        text.clear();
    // Raised before printing, so numbering starts at 1. A failing third check named "title" prints
    // "not ok 3 - title", followed by the script position and the details as comment lines.
    ++g_drive->checks;
    std::string line = (passed ? "ok " : "not ok ") + std::to_string(g_drive->checks);
    if (!text.empty())
        line += " - " + TapText(text);
    Line(line);
    if (!passed) {
        ++g_drive->failed;
        std::string at = CallerLocation(cx);
        if (!at.empty())
            Line("#   at " + at);
        if (!details.empty())
            Line(details);
    }
    // A failed check does not throw. The script goes on and can use the returned value to stop
    // itself.
    args.rval().setBoolean(passed);
    return true;
}

bool Check(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Follows JavaScript truth: 0, an empty text and a missing argument fail, while an object
    // passes even when it is an empty array.
    return Report(cx, JS::ToBoolean(args.get(0)), args, 1, "");
}

bool Equal(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    JS::HandleValue actual = args.get(0), expected = args.get(1);
    bool actualJson = false, expectedJson = false;
    // Both texts are built up front because they serve the comparison of objects as well as the
    // failure report.
    std::string actualText = Describe(cx, actual, &actualJson), expectedText = Describe(cx, expected, &expectedJson);
    bool same = false;
    if (actual.isObject() && expected.isObject()) {
        // Arrays and plain objects compare by content; widgets, and objects
        // without JSON text (cycles), by identity.
        JSObject* a = &actual.toObject();
        // The raw pointers are taken only after both Describe calls, which can run script code and
        // so let the collector move objects.
        JSObject* b = &expected.toObject();
        // Content is compared as JSON text, so the order of properties counts: {a:1,b:2} and
        // {b:2,a:1} are not equal.
        same = a == b || (actualJson && expectedJson && !g_JavaScript->GetWidget(a) && !g_JavaScript->GetWidget(b) &&
                          actualText == expectedText);
    } else if (actual.isNumber() && expected.isNumber() && std::isnan(actual.toNumber()) &&
               std::isnan(expected.toNumber())) {
        // By strict equality NaN differs from itself, so a test expecting NaN could not pass
        // without this case.
        same = true;
    } else if (!JS::StrictlyEqual(cx, actual, expected, &same)) {
        // A comparison that could not be carried out counts as unequal, and its exception is
        // dropped so that the check is still reported.
        JS_ClearPendingException(cx);
        same = false;
    }
    // JSON quoting tells the text "1" from the number 1 in the report, a difference strict
    // equality rejects.
    return Report(cx, same, args, 2,
                  "#   actual:   " + OneLine(actualText) + "\n#   expected: " + OneLine(expectedText));
}

// The number after each function becomes its length property in JavaScript and enforces nothing,
// so the natives check their own arguments. JS_DefineFunctions reads up to JS_FS_END, which must
// stay last.
const JSFunctionSpec kTestMethods[] = {
    JS_FN("Find", Find, 1, 0),
    JS_FN("Rect", Rect, 1, 0),
    JS_FN("Visible", WidgetFlag<&Visible>, 1, 0),
    JS_FN("Enabled", WidgetFlag<&Enabled>, 1, 0),
    JS_FN("Text", TextOf, 1, 0),
    JS_FN("Click", PointerAction<&LeftClick>, 3, 0),
    JS_FN("RightClick", PointerAction<&RightClick>, 3, 0),
    JS_FN("DoubleClick", PointerAction<&headless::DoubleClick>, 3, 0),
    JS_FN("Hover", PointerAction<&headless::MouseMove>, 3, 0),
    JS_FN("Drag", Drag, 3, 0),
    JS_FN("Type", Type, 2, 0),
    JS_FN("Key", Key, 2, 0),
    JS_FN("Wheel", Wheel, 2, 0),
    JS_FN("Wait", Wait, 1, 0),
    JS_FN("WaitFor", WaitFor, 2, 0),
    JS_FN("Screenshot", Screenshot, 1, 0),
    JS_FN("Pixel", Pixel, 2, 0),
    JS_FN("MessageBoxes", MessageBoxes, 0, 0),
    JS_FN("Answer", Answer, 1, 0),
    JS_FN("Check", Check, 2, 0),
    JS_FN("Equal", Equal, 3, 0),
    JS_FS_END,
};

// Prints the pending exception as the TAP bail-out, with where it was thrown.
void BailOutWithException(JSContext* cx)
{
    // Stays in place when the script ended without a pending exception.
    std::string message = "the test script was stopped";
    JS::ExceptionStack stack(cx);
    if (JS_IsExceptionPending(cx) && JS::StealPendingExceptionStack(cx, &stack)) {
        JS::ErrorReportBuilder report(cx);
        // WithSideEffects lets the report call the toString of a thrown object, so script code may
        // run here and throw again; the clearing below covers that too.
        if (report.init(cx, stack, JS::ErrorReportBuilder::WithSideEffects) && report.report()) {
            const JSErrorReport* r = report.report();
            message = std::string(r->filename ? r->filename : "") + ":" + std::to_string(r->lineno) + ": " +
                      (report.toStringResult() ? report.toStringResult().c_str() : "an exception");
        }
    }
    JS_ClearPendingException(cx);
    Line("Bail out! " + OneLine(message));
}

// A timer callback carries no user data, so the state comes from g_drive. Advance raises the
// allowance ahead of the clock, so ordinary waits do not trip it: with 5200 allowed, the run ends
// at the first tick after 65200.
void Watch(HWND, UINT, UINT_PTR, DWORD)
{
    JSContext* cx = g_JavaScript ? g_JavaScript->GetJsContext() : nullptr;
    if (!g_drive || !cx || headless::Now() <= g_drive->allowedUntil + kStuckMs)
        return;
    // The call that opened the modal window is still on the stack, so this names the script line
    // that is stuck.
    std::string at = CallerLocation(cx);
    Line("Bail out! " + OneLine(at.empty() ? at : at + ": ") + "a modal window waited " +
         std::to_string(kStuckMs / 1000) + " s for input the test script cannot give");
    std::fflush(stderr);
    // Returning would only lead back into the waiting loop. _Exit leaves without unwinding or
    // destructors, with the same status 2 as a bail-out in Drive.
    std::_Exit(2);
}

// Runs the test script; false when it threw.
bool RunTestScript(const std::string& file, const std::string& source)
{
    JSContext* cx = g_JavaScript ? g_JavaScript->GetJsContext() : nullptr;
    if (!cx || !g_JavaScript->IsRunning()) {
        Line("Bail out! the script engine is not running");
        return false;
    }
    JS::RootedObject global(cx, g_JavaScript->GetGlobalObject());
    JS::RootedObject test(cx, JS_NewPlainObject(cx));
    // The methods go on the object before it becomes visible as Test. Read-only and permanent, it
    // cannot be replaced or deleted by the script.
    if (!test || !JS_DefineFunctions(cx, test, kTestMethods) ||
        !JS_DefineProperty(cx, global, "Test", test, JSPROP_READONLY | JSPROP_PERMANENT)) {
        BailOutWithException(cx);
        return false;
    }
    JS::CompileOptions options(cx);
    // Lets CallerLocation and error reports point into the test file, counting lines from 1.
    options.setFileAndLine(file.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    JS::RootedScript script(cx);
    // Borrowed means the engine neither copies nor frees the text, so source must stay alive
    // through the compile. If init fails, script stays null and the next test bails out.
    if (text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed))
        script = JS::Compile(cx, options, text);
    JS::RootedValue ignored(cx);
    if (!script || !JS_ExecuteScript(cx, script, &ignored)) {
        BailOutWithException(cx);
        return false;
    }
    return true;
}

// What the application left open goes, so that the modal loop ends.
void CloseApplication(HWND main)
{
    // The script may have closed the application itself.
    if (!::IsWindow(main))
        return;
    ::PostMessage(main, WM_CLOSE, 0, 0);
    // Delivers the posted WM_CLOSE, giving the application its normal way of closing; a window
    // still there afterwards is destroyed.
    headless::Pump();
    if (::IsWindow(main))
        ::DestroyWindow(main);
}

}  // namespace

// Returns 0 when the checks passed or another instance took the request, 1 when a check failed or
// the application ended with an error, and 2 when the test could not run to its end.
int Drive(Options options)
{
    constexpr size_t kMaxScriptBytes = size_t(16) << 20;
    // Read before anything starts, so a missing script or one beyond 16 MiB ends the run without
    // launching the application.
    std::optional<std::string> source = sarvo::ReadRegularFile(options.drive, kMaxScriptBytes);
    if (!source) {
        std::fprintf(stderr, "sarvo-run: cannot read the test script %s\n", options.drive.c_str());
        Line("Bail out! cannot read " + TapText(options.drive));
        return 2;
    }
    // Headless with the manual clock from the first window on: time moves
    // only when the test waits, so runs repeat exactly.
    options.backend = "headless";
    // The last argument overwrites a value inherited from the caller's environment.
    setenv("SARVO_BACKEND", "headless", 1);
    headless::UseManualClock(true);

    // Lives in this frame, so g_drive must be cleared before the function returns.
    DriveState state;
    g_drive = &state;
    // Kept apart because ran still false after Run means the main window was never shown, which is
    // a failed start and not a failed script.
    bool ran = false, threw = false;
    Runner runner(options);
    runner.SetWhileShown([&](CZyXul2&, CZyWindow& mainWindow) {
        ran = true;
        // Taken before the script runs, which may close the window; afterwards only the handle is
        // used, and CloseApplication tests it first.
        HWND main = mainWindow.GetSafeHwnd();
        sarvo::SetMessageBoxPolicy([](const sarvo::MessageBoxRecord& box) {
            std::fprintf(stderr, "sarvo-run: message box \"%s\": %s\n", box.caption.c_str(), box.text.c_str());
            // Boxes beyond the queued answers get the default for their type. Answers are used in
            // the order given: "no" then "yes" answers the first box with no.
            if (!g_drive || g_drive->answers.empty())
                return sarvo::DefaultMessageBoxAnswer(box.type);
            int answer = g_drive->answers.front();
            g_drive->answers.pop_front();
            return answer;
        });
        // Start-up time is allowed for, so the watchdog's minute counts from here.
        state.allowedUntil = headless::Now();
        // Without a window the system chooses the timer id, so the returned one has to be kept for
        // KillTimer.
        UINT_PTR watch = ::SetTimer(nullptr, 0, kWatchMs, &Watch);
        threw = !RunTestScript(options.drive, *source);
        ::KillTimer(nullptr, watch);
        // The plan comes last because the number of checks is known only now: three checks give
        // "1..3". A script that threw has already printed its bail-out and gets no plan.
        if (!threw)
            Line("1.." + std::to_string(state.checks));
        // Ends the application's modal loop, without which Run would not return.
        CloseApplication(main);
    });
    int status = runner.Run();
    g_drive = nullptr;
    // Tested before ran, because after a hand-over no window was shown here either, and that is a
    // skip and not a failure.
    if (runner.HandedOver()) {
        Line("1..0 # SKIP the running instance took the request");
        return 0;
    }
    if (!ran) {
        Line("Bail out! the application did not start (sarvo-run status " + std::to_string(status) + ")");
        return 2;
    }
    // The reason was printed as a bail-out when it happened; only the status is left to give.
    if (threw)
        return 2;
    // Failed checks are reported ahead of a bad application status, and both give 1.
    if (state.failed > 0) {
        Line("# " + std::to_string(state.failed) + " of " + std::to_string(state.checks) + " checks failed");
        return 1;
    }
    // The checks may have passed, but an application that ends with an error still fails the run.
    if (status != 0) {
        Line("# the application ended with status " + std::to_string(status));
        return 1;
    }
    return 0;
}

}  // namespace sarvo::run
