/*
 * Exercises the script engine through the global g_JavaScript: loading files, running text,
 * calling handlers by name and adding native functions and objects. Scripts leave their results in
 * global variables, which the tests read back as text with Eval, while error reports are read from
 * the message box log. Much of it pins down which route shows which box: loaded files and direct
 * calls give Script Error, event calls give Call Function Error, and RunScript stays silent. The
 * last tests fire events, also from a worker thread whose calls this thread has to dispatch.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ScriptTestSupport.h"
#include "frame/Sarvo.h"
#include "platform/core/WinApi.h"
#include "script/CJavaScript.h"
#include "script/ZyScriptArgs.h"
#include "script/ZyScriptWorker.h"
#include "xul/ZyScriptEvent.h"

using namespace scripttest;

namespace {

class EngineTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // rec stores its argument as JSON in the global last, so a test can compare the whole
        // event array as one string; its 42 serves the return value test. boom always throws.
        Eval("function rec(a) { last = JSON.stringify(a); return 42; }"
             "function boom(a) { throw new Error('inside'); }"
             "last = '';");
    }
};

TEST_F(EngineTest, SyntaxErrorInLoadedFileShowsOneBoxWithPathAndLine) {
    auto file = Scratch() / "syntax.js";
    WriteFile(file, "var a = 1;\nvar b = 2;\nvar c = ;\n");
    // LoadFile answers true even though the script is broken, so the box is the sign of failure
    // here.
    EXPECT_TRUE(g_JavaScript->LoadFile(file.c_str()));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, file.string() + ":\nline:3: \nexpected expression, got ';'");
    EXPECT_EQ(Boxes()[0].caption, "Script Error");
    EXPECT_EQ(Boxes()[0].type, MB_OK);
    EXPECT_EQ(Boxes()[0].owner, nullptr);
    EXPECT_EQ(Eval("typeof a"), "undefined");  // nothing of the file ran
}

TEST_F(EngineTest, RunTimeErrorInLoadedFileStopsTheFileAndNamesItsLine) {
    auto file = Scratch() / "runtime.js";
    WriteFile(file, "var before = 1;\n\nmissingFunction();\nvar after = 1;\n");
    EXPECT_TRUE(g_JavaScript->LoadFile(file.c_str()));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, file.string() + ":\nline:3: \nmissingFunction is not defined");
    EXPECT_EQ(Eval("typeof before + ' ' + typeof after"), "number undefined");
}

TEST_F(EngineTest, ThrownValueInLoadedFileIsShown) {
    auto file = Scratch() / "throw.js";
    WriteFile(file, "throw 'plain';\n");
    g_JavaScript->LoadFile(file.c_str());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, file.string() + ":\nline:1: \nuncaught exception: plain");
}

TEST_F(EngineTest, MissingFileIsIgnoredSilently) {
    // A directory with a script's name must be passed over just like a name that does not exist.
    std::filesystem::create_directories(Scratch() / "adir.js");
    for (const char* name : {"nope.js", "adir.js"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(g_JavaScript->LoadFile((Scratch() / name).c_str()));
    }
    EXPECT_TRUE(Boxes().empty());
}

// Stands in for a string owned by a widget. It is global because the native function below has to
// free it in the middle of a call.
std::string* g_ownedName = nullptr;

bool FreeOwnedName(JSContext* cx, unsigned argc, JS::Value* vp) {
    ZyScriptArgs::Begin(argc, vp);
    delete g_ownedName;
    g_ownedName = nullptr;
    return true;
}

TEST_F(EngineTest, HandlerThatDestroysTheOwnerOfItsNameStillGetsItsErrorBox) {
    // Like a widget's event attribute: the handler deletes the widget, then fails.
    static JSFunctionSpec fns[] = {JS_FN("destroyOwner", FreeOwnedName, 0, 0), JS_FS_END};
    ASSERT_EQ(g_JavaScript->AddFunction(nullptr, fns), 0);
    Eval("function closeAndFailLater(a) { destroyOwner(); throw new Error('after close'); }");
    g_ownedName = new std::string("closeAndFailLater");
    // The pointer passed here dangles as soon as destroyOwner has run. The box text can be right
    // only if the engine took its own copy of the name before entering the handler.
    EXPECT_TRUE(g_JavaScript->CallFunction(g_ownedName->c_str(), nullptr, nullptr, ""));
    EXPECT_EQ(g_ownedName, nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "closeAndFailLater");
    EXPECT_EQ(Boxes()[0].caption, "Call Function Error");
}

TEST_F(EngineTest, LoadedFileDefinesGlobalHandlersAndTakesBackslashPaths) {
    WriteFile(Scratch() / "sub" / "handlers.js", "var counter = 0;\nfunction bump(a) { counter += a[2]; }\n");
    std::string path = Scratch().string() + "\\sub\\handlers.js";
    g_JavaScript->LoadFile(path.c_str());
    EXPECT_TRUE(Boxes().empty());
    // Arguments start at index 2 of the event array, so a[2] is 5 and counter goes from 0 to 5.
    g_JavaScript->CallFunction("bump", nullptr, nullptr, "i", 5);
    EXPECT_EQ(Eval("counter"), "5");
}

// Covers both failures, text that does not compile and text that fails while running. RunScript
// returns true for both, so callers cannot detect an error from its result.
TEST_F(EngineTest, ErrorsInRunScriptShowNothing) {
    EXPECT_TRUE(g_JavaScript->RunScript("var x = ;"));
    EXPECT_TRUE(g_JavaScript->RunScript("undefinedThing();"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EngineTest, RunScriptGivesTheCompletionValueAndUsesTheScope) {
    JS::RootedValue rv(Cx());
    EXPECT_TRUE(g_JavaScript->RunScript("6 * 7", nullptr, rv.address()));
    EXPECT_EQ(rv.toInt32(), 42);

    JS::RootedObject scope(Cx(), JS_NewPlainObject(Cx()));
    JS::RootedValue v(Cx(), JS::Int32Value(9));
    ASSERT_TRUE(JS_SetProperty(Cx(), scope, "inner", v));
    // The name inner exists on the scope object and not as a global, so 9 + 1 = 10 shows that
    // lookup went through the scope.
    EXPECT_TRUE(g_JavaScript->RunScript("inner + 1", scope, rv.address()));
    EXPECT_EQ(rv.toInt32(), 10);
}

// The first element is the array's own length and the second is null here; one element per format
// letter follows. "iss" therefore gives 2 + 3 = 5 in front. In "xi" the unknown x fills a slot but
// consumes no argument, so i still reads the 9 and the length is 4. JSON writes undefined inside
// an array as null too, so these strings do not tell the two apart.
TEST_F(EngineTest, EventCallBuildsTheArrayFromTheFormat) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* array;
    } cases[] = {
        {"empty format", [] { g_JavaScript->CallFunction("rec", nullptr, nullptr, ""); }, "[2,null]"},
        {"null format", [] { g_JavaScript->CallFunction("rec", nullptr, nullptr, nullptr); }, "[2,null]"},
        {"iss", [] { g_JavaScript->CallFunction("rec", nullptr, nullptr, "iss", 7, "combo", "item"); },
         "[5,null,7,\"combo\",\"item\"]"},
        {"iii", [] { g_JavaScript->CallFunction("rec", nullptr, nullptr, "iii", 1, -2, 3); }, "[5,null,1,-2,3]"},
        {"unknown letter takes nothing",
         [] { g_JavaScript->CallFunction("rec", nullptr, nullptr, "xi", 9); }, "[4,null,null,9]"},
        {"f is a number", [] { g_JavaScript->CallFunction("rec", nullptr, nullptr, "f", 2.5); }, "[3,null,2.5]"},
        {"o is the object",
         [] {
             JS::RootedObject obj(Cx(), JS_NewPlainObject(Cx()));
             JS::RootedValue v(Cx(), JS::Int32Value(1));
             JS_SetProperty(Cx(), obj, "k", v);
             g_JavaScript->CallFunction("rec", nullptr, nullptr, "o", obj.get());
         },
         "[3,null,{\"k\":1}]"},
        {"o null", [] { g_JavaScript->CallFunction("rec", nullptr, nullptr, "o", static_cast<JSObject*>(nullptr)); },
         "[3,null,null]"},
        {"null string is empty", [] { g_JavaScript->CallFunction("rec", nullptr, nullptr, "s", static_cast<const char*>(nullptr)); },
         "[3,null,\"\"]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, a call that never reached rec could pass on the array left by the
        // case before.
        Eval("last = ''");
        c.call();
        EXPECT_EQ(Eval("last"), c.array);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EngineTest, EventCallPassesUtf8TextBothWays) {
    g_JavaScript->CallFunction("rec", nullptr, nullptr, "s", "héllo € 日本");
    EXPECT_EQ(Eval("JSON.parse(last)[2]"), "héllo € 日本");
    // Length counts characters, not bytes: the text is 17 bytes in UTF-8 but 10 characters, so a
    // byte-by-byte conversion would show up here.
    EXPECT_EQ(Eval("JSON.parse(last)[2].length"), "10");
    // Bytes that are not UTF-8 still arrive, one character each.
    g_JavaScript->CallFunction("rec", nullptr, nullptr, "s", "caf\xe9");
    // The lone byte 0xE9 is not valid UTF-8 and arrives as the character with the same value, 233.
    EXPECT_EQ(Eval("JSON.parse(last)[2].charCodeAt(3)"), "233");
}

TEST_F(EngineTest, EventCallReturnsTheHandlersResult) {
    JS::RootedValue rv(Cx());
    EXPECT_TRUE(g_JavaScript->CallFunction("rec", nullptr, rv.address(), "i", 1));
    EXPECT_EQ(rv.toInt32(), 42);
}

TEST_F(EngineTest, EventCallWithEmptyNameDoesNothing) {
    // False means that no call was attempted. A name that cannot be found still gives true, as the
    // missing handler test shows.
    EXPECT_FALSE(g_JavaScript->CallFunction("", nullptr, nullptr, "i", 1));
    EXPECT_FALSE(g_JavaScript->CallFunction(nullptr, nullptr, nullptr, ""));
    EXPECT_TRUE(Boxes().empty());
}

// A name containing a parenthesis is run as script text. The format and its values are dropped, so
// doIt sees its own 3, no second parameter and an arguments.length of 1.
TEST_F(EngineTest, EventCallRunsTextWithParenthesisWithoutArray) {
    Eval("function doIt(n, more) { got = [n, typeof more, arguments.length]; }");
    EXPECT_TRUE(g_JavaScript->CallFunction("doIt(3)", nullptr, nullptr, "iss", 1, "a", "b"));
    EXPECT_EQ(Eval("JSON.stringify(got)"), "[3,\"undefined\",1]");
    // Text errors show nothing, like any text run.
    EXPECT_TRUE(g_JavaScript->CallFunction("nothere(1)", nullptr, nullptr, ""));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EngineTest, MissingOrFailingHandlerShowsCallFunctionErrorOnly) {
    EXPECT_TRUE(g_JavaScript->CallFunction("noSuchHandler", nullptr, nullptr, "i", 1));
    EXPECT_TRUE(g_JavaScript->CallFunction("boom", nullptr, nullptr, ""));
    // A global that exists but cannot be called must end in the same box as a missing name.
    Eval("notAFunction = 5");
    EXPECT_TRUE(g_JavaScript->CallFunction("notAFunction", nullptr, nullptr, ""));
    ASSERT_EQ(Boxes().size(), 3u);
    const char* names[] = {"noSuchHandler", "boom", "notAFunction"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Boxes()[i].text, names[i]);
        EXPECT_EQ(Boxes()[i].caption, "Call Function Error");
        EXPECT_EQ(Boxes()[i].type, MB_OK);
        EXPECT_EQ(Boxes()[i].owner, nullptr);
    }
}

TEST_F(EngineTest, HandlerThatLoadsAFailingScriptShowsNoScriptError) {
    // Inside an event call errors are not reported; a failing file stays silent.
    WriteFile(Scratch() / "script" / "bad_in_handler.js", "var q = ;\n");
    // loaded is set after the failing LoadScript, so it proves that the handler carried on and was
    // not aborted by the bad file.
    Eval("function loader(a) { LoadScript('bad_in_handler.js'); loaded = true; }");
    g_JavaScript->CallFunction("loader", nullptr, nullptr, "");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Eval("loaded"), "true");
}

// This overload passes argc and argv straight to the function, with no event array around them. It
// also differs on failure: it returns false and shows a Script Error box, where the event call
// returns true and shows Call Function Error.
TEST_F(EngineTest, DirectCallReportsErrorsOnTheMainContext) {
    // A rooted array keeps the values visible to the garbage collector for as long as the call may
    // need them.
    JS::RootedValueArray<2> argv(Cx());
    argv[0].setInt32(4);
    argv[1].setInt32(5);
    Eval("function add(x, y) { return x + y; }");
    JS::RootedValue rv(Cx());
    EXPECT_TRUE(g_JavaScript->CallFunction("add", nullptr, 2, argv.begin(), rv.address()));
    EXPECT_EQ(rv.toInt32(), 9);
    EXPECT_TRUE(Boxes().empty());

    EXPECT_FALSE(g_JavaScript->CallFunction("noSuchFunction", nullptr, 0, nullptr, rv.address()));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Script Error");
}

bool WarnFromNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // The warning leaves no exception pending, so the function can still return true and hand its
    // 1 to the script.
    JS::WarnUTF8(cx, "a warning from native code");
    args.rval().setInt32(1);
    return true;
}

// Tries the warning both from evaluated text and from a loaded file, since a loaded file is the
// route where errors do open a box.
TEST_F(EngineTest, WarningsNeverShowABox) {
    static JSFunctionSpec fns[] = {JS_FN("warnNow", WarnFromNative, 0, 0), JS_FS_END};
    EXPECT_EQ(g_JavaScript->AddFunction(nullptr, fns), 0);
    EXPECT_EQ(Eval("warnNow() + 1"), "2");
    auto file = Scratch() / "warns.js";
    WriteFile(file, "warnNow();\nvar afterWarning = 1;\n");
    g_JavaScript->LoadFile(file.c_str());
    EXPECT_EQ(Eval("afterWarning"), "1");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EngineTest, AddFunctionSaysWhetherTheEngineAcceptedTheTable) {
    static JSFunctionSpec fns[] = {JS_FN("warnNow2", WarnFromNative, 0, 0), JS_FS_END};
    Eval("frozen = Object.freeze({})");
    JS::RootedValue v(Cx());
    JS::RootedObject global(Cx(), g_JavaScript->GetGlobalObject());
    ASSERT_TRUE(JS_GetProperty(Cx(), global, "frozen", &v));
    sarvo::ClearMessageBoxLog();
    // The frozen object cannot take new properties, so the engine rejects the table and the answer
    // is 1. The same table then succeeds on the global object with 0, which shows that the table
    // itself was fine.
    EXPECT_EQ(g_JavaScript->AddFunction(&v.toObject(), fns), 1);
    EXPECT_EQ(g_JavaScript->AddFunction(nullptr, fns), 0);
    EXPECT_EQ(Eval("typeof warnNow2"), "function");
}

TEST_F(EngineTest, AddObjectBindsUnderUtf8NamesWithTheClassPrototype) {
    // The name is passed as UTF-8 bytes and must become the identifier that script source spells
    // the same way.
    JSObject* obj = g_JavaScript->AddObject(nullptr, "fenêtre", nullptr, nullptr, 0, nullptr, nullptr);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(Eval("typeof fenêtre"), "object");
}

TEST_F(EngineTest, RunawayRecursionIsAnErrorNotACrash) {
    Eval("function deep(n) { return n ? deep(n - 1) + 1 : 0; }");
    // A million nested calls exceed the engine's stack limit. The assignment would happen only
    // after deep returned, so deepResult is never created. RunScript hides the error; loading the
    // same call from a file below brings it into a box.
    EXPECT_TRUE(g_JavaScript->RunScript("deepResult = deep(1e6);"));
    EXPECT_EQ(Eval("typeof deepResult"), "undefined");
    auto file = Scratch() / "deep.js";
    WriteFile(file, "deep(1e6);\n");
    g_JavaScript->LoadFile(file.c_str());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("too much recursion"), std::string::npos) << Boxes()[0].text;
}

TEST_F(EngineTest, TheEngineStartsOnceAndCopiesShareIt) {
    EXPECT_EQ(g_JavaScript->InitializeEngine(), 0);
    // Repeating the start-up steps must leave the running engine alone; the typeof check
    // afterwards would fail if the registered classes had been lost.
    EXPECT_EQ(g_JavaScript->InitializeRuntime_local(0x2000000, 16384), 1);
    EXPECT_EQ(g_JavaScript->CreateGlobalClass(nullptr, 1), 1);
    EXPECT_EQ(Eval("typeof Msg + typeof JSButton"), "functionfunction");  // nothing was replaced
    {
        // The copy is destroyed at the end of this block. The Eval after it works only if that
        // leaves the shared context and global object alive.
        CJavaScript copy(*g_JavaScript);
        EXPECT_EQ(copy.GetJsContext(), g_JavaScript->GetJsContext());
        EXPECT_EQ(copy.GetGlobalObject(), g_JavaScript->GetGlobalObject());
        copy.RunScript("sharedFromCopy = 3");
    }
    EXPECT_EQ(Eval("sharedFromCopy"), "3");
}

TEST_F(EngineTest, GCObjectCollectsUnreachableScriptWidgets) {
    // The counter is static and keeps growing across tests, so only the difference counts.
    // Creating the widgets inside a function, without storing them, leaves all ten unreachable for
    // the collection.
    int before = CountedWidget::deletedScript;
    Eval("(function () { for (var i = 0; i < 10; ++i) new JSTestWidget(); })()");
    g_JavaScript->GCObject();
    EXPECT_EQ(CountedWidget::deletedScript - before, 10);
}

TEST_F(EngineTest, EventTableFiresThroughTheEventCall) {
    EXPECT_FALSE(ZyScriptEvent::ComboChange.Fire("", 1, "a", "b"));
    // Typed arguments turn into the same array that a format string would give: an int and two
    // strings make 2 + 3 = 5 elements. Both std::string and plain C strings are accepted as text.
    EXPECT_TRUE(ZyScriptEvent::ComboChange.Fire("rec", 2, std::string("field"), "row"));
    EXPECT_EQ(Eval("last"), "[5,null,2,\"field\",\"row\"]");
    EXPECT_TRUE(ZyScriptEvent::WindowMove.Fire("rec", 10, 20));
    EXPECT_EQ(Eval("last"), "[4,null,10,20]");
    // True although no such handler exists: the result tells that a call was made, not that it
    // succeeded.
    EXPECT_TRUE(ZyScriptEvent::Timer.Fire("nosuch"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "nosuch");
    EXPECT_EQ(Boxes()[0].caption, "Call Function Error");
    EXPECT_STREQ(ZyScriptEvent::ListDropFile.attribute, "ondropfile");
}

// Fires on a thread of its own while this one dispatches the call carried over.
template <class Fire>
bool FireFromWorker(Fire fire) {
    // done is atomic because both threads use it while running. called needs no such care: the
    // worker writes it before setting done, and it is read only after join.
    std::atomic<bool> done{false};
    bool called = false;
    std::thread worker([&] {
        called = fire();
        done = true;
    });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG msg;
    // The worker's call is carried out by this thread, so messages have to be dispatched until it
    // finishes; joining straight away would leave both threads waiting for each other.
    while (!done && std::chrono::steady_clock::now() < until) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    return called;
}

TEST_F(EngineTest, WidgetValuesArriveAsTheirObjectsOnEveryThread) {
    static constexpr ZyEvent<CZyWidget*, int> picked{"onpick"};
    // Done on this thread before any worker fires, since calls from workers depend on it.
    ASSERT_TRUE(ZyScriptWorker::Prepare());
    CountedWidget bound(true);
    BindLikeDocument(&bound, nullptr, "boundWidget");
    CountedWidget unbound(true);
    // Yields null, true or false for the widget, so a wrong object is told apart from a missing
    // one. For the bound widget fired with 1 the text is true:1:4, the 4 being two leading
    // elements plus two arguments.
    Eval("function pick(a) { got = (a[2] === null ? 'null' : a[2] === boundWidget) + ':' + a[3] + ':' + a.length; }");
    struct Case {
        const char* name;
        CZyWidget* widget;
        bool fromWorker;
        const char* got;
    } cases[] = {
        {"interface thread", &bound, false, "true:1:4"},
        {"worker thread", &bound, true, "true:1:4"},
        {"widget without object", &unbound, false, "null:1:4"},
        {"widget without object from a worker", &unbound, true, "null:1:4"},
        {"null widget from a worker", nullptr, true, "null:1:4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Eval("got = ''");
        auto fire = [&] { return picked.Fire("pick", c.widget, 1); };
        EXPECT_TRUE(c.fromWorker ? FireFromWorker(fire) : fire());
        EXPECT_EQ(Eval("got"), c.got);
    }
    // An engine object from a worker may be stale by the time the call runs: null.
    JS::RootedObject obj(Cx(), JS_NewPlainObject(Cx()));
    // The root stays in this thread and the worker gets the bare pointer. Because obj keeps the
    // object alive throughout, the null that arrives comes from the crossing between threads and
    // not from a collection.
    JSObject* raw = obj;
    EXPECT_TRUE(FireFromWorker([raw] { return g_JavaScript->CallFunction("rec", nullptr, nullptr, "oi", raw, 3); }));
    EXPECT_EQ(Eval("last"), "[4,null,null,3]");
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
