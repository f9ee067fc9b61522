/*
 * Implements the functions scripts call without an object: messages, language and skin, loading
 * scripts and documents, fonts, sleeping and worker threads. They act on shared objects reached
 * through g_Setting, g_Language, g_RootXul and g_JavaScript, and many of them test for a missing
 * one because scripts can run before a document exists. Arguments are converted to UTF-8 text or
 * integers first, and a failed conversion usually ends the call quietly. JSGlobalFunctions::Table
 * hands the whole set to the code that defines it on the global object.
 */
#include "script/JSGlobalFunctions.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/gfx/FontFaces.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Path.h"
#include "platform/sys/ShellOpen.h"
#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "script/ZyScriptWorker.h"
#include "window/CxImage.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyWidget.h"
#include "xul/CZyXul2.h"

namespace {

// args.get gives undefined past the end of the list, so a missing argument needs no check here.
// Callers that must tell a missing argument from a given one test args.length() themselves.
bool ArgString(JSContext* cx, const JS::CallArgs& args, unsigned i, std::string* out) {
    return ZyScriptArgs::ToUtf8(cx, args.get(i), out);
}

// A name as a property key, taken as UTF-8 like every other text.
bool NameId(JSContext* cx, const std::string& name, JS::MutableHandleId id) {
    // The string is rooted because turning it into a key can allocate and start a collection.
    JS::RootedString s(cx, ZyScriptArgs::NewString(cx, name));
    if (!s || !JS_StringToId(cx, s, id)) {
        // Callers report success after a failure here, so the exception must not stay pending.
        JS_ClearPendingException(cx);
        return false;
    }
    return true;
}

// Empty without settings, in which case callers join their names to an empty directory.
std::string ExeDir() { return g_Setting ? g_Setting->getExePath() : std::string(); }

bool Msg(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string text, caption;
    bool hasText = args.length() >= 1 && ArgString(cx, args, 0, &text);
    bool hasCaption = args.length() >= 2 && ArgString(cx, args, 1, &caption);
    int style = 0;
    // A style that does not convert falls back to 0, the plain OK box. Msg("Hi") therefore shows
    // the default caption and one button.
    if (args.length() >= 3 && !ZyScriptArgs::ToInt(cx, args[2], &style)) style = 0;
    if (!hasText) return true;
    int result = MessageBox(nullptr, text.c_str(), hasCaption ? caption.c_str() : "JavaScript Messagbox",
                            static_cast<UINT>(style));
    // The script gets the number of the button pressed; without a text there is no box and no
    // number.
    args.rval().setInt32(result);
    return true;
}

bool RefreshLanguage(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name;
    if (!ArgString(cx, args, 0, &name)) return true;
    if (g_RootXul) {
        // With a document open, the root takes care of the change; the two globals are set here
        // only in the other case.
        g_RootXul->RefreshLanguage(name);
    } else {
        // No document yet: the language still applies to the next one.
        if (g_Setting) g_Setting->setLanguageName(name);
        if (g_Language) g_Language->SetLanguage(name);
    }
    return true;
}

bool LoadSkin(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name;
    // A failed conversion is not an early exit here, because it selects a branch of its own below.
    bool converted = ArgString(cx, args, 0, &name);
    if (!g_RootXul) {
        // Without a document only the name is stored, and only a real one: the text "undefined",
        // which a call without arguments produces, must not become the skin name.
        if (converted && name != "undefined" && g_Setting) g_Setting->setSkinName(name);
        return true;
    }
    // Three cases: an argument that cannot be converted, no name given, and a name.
    // LoadSkin("undefined") cannot be told from LoadSkin() and takes the second branch.
    if (!converted)
        g_RootXul->LoadSkin(false, false);
    else if (name == "undefined")
        g_RootXul->LoadSkin(true, true);
    else
        g_RootXul->LoadSkin(name, true, true);
    return true;
}

bool LoadScript(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    JS::RootedObject scope(cx);
    // Called as a method, the function loads into that object; called unqualified, `this` is no
    // object, scope stays null and the global is used.
    if (args.thisv().isObject()) scope = &args.thisv().toObject();
    for (unsigned i = 0; i < args.length(); ++i) {
        // Conversion can run script code and throw. That ends the whole loop, while a file that is
        // missing or fails to compile or run costs only its own turn.
        JS::RootedString str(cx, JS::ToString(cx, args[i]));
        if (!str) {
            JS_ClearPendingException(cx);
            break;
        }
        args[i].setString(str);
        JS::UniqueChars bytes = JS_EncodeStringToUTF8(cx, str);
        if (!bytes) {
            JS_ClearPendingException(cx);
            break;
        }
        if (!g_Setting) continue;
        // Names are relative to the script directory, not to the file that makes the call.
        std::string path = sarvo::JoinPath(g_Setting->getScriptPath(), bytes.get());
        // A missing file (or a directory) is skipped without a message.
        std::error_code ec;
        if (!sarvo::FileExist(path) || std::filesystem::is_directory(sarvo::ToNativePath(path), ec)) continue;
        JS::CompileOptions opts(cx);
        opts.setFileAndLine(path.c_str(), 1);
        bool global = !scope || JS_IsGlobalObject(scope);
        // The engine needs to know at compile time that the script will run under an extra scope
        // object, since name lookups can then not be bound straight to the global.
        if (!global) opts.setNonSyntacticScope(true);
        JS::RootedScript script(cx, JS::CompileUtf8Path(cx, opts, sarvo::ToNativePath(path).c_str()));
        if (!script) {
            // Reports the compile error and clears the way for the next file.
            g_JavaScript->HandlePendingException(cx);
            continue;
        }
        JS::RootedValue rv(cx);
        bool ok;
        if (global) {
            ok = JS_ExecuteScript(cx, script, &rv);
        } else {
            // Names in the script are looked up on this object first and then on the global.
            JS::RootedObjectVector chain(cx);
            ok = chain.append(scope) && JS_ExecuteScript(cx, chain, script, &rv);
        }
        // Covers both ways of running, and a chain that could not be extended.
        if (!ok) g_JavaScript->HandlePendingException(cx);
    }
    return true;
}

bool ExportObj(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // ExportObj(obj, "x") makes obj readable as the global x; an undefined value is refused
    // instead of creating an empty global.
    if (args.length() != 2 || args[0].isUndefined()) return true;
    std::string name;
    if (!ArgString(cx, args, 1, &name)) return true;
    JS::RootedId id(cx);
    if (!NameId(cx, name, &id)) return true;
    JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
    // An assignment can throw, for instance from a setter, so the exception is dropped to match
    // the success reported below.
    if (global && !JS_SetPropertyById(cx, global, id, args[0])) JS_ClearPendingException(cx);
    return true;
}

bool UnExportObj(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (args.length() != 1) return true;
    std::string name;
    if (!ArgString(cx, args, 0, &name)) return true;
    JS::RootedId id(cx);
    if (!NameId(cx, name, &id)) return true;
    JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
    JS::ObjectOpResult deleted;
    // Two kinds of failure are separate here: an exception makes the call return false, while a
    // property that may not be deleted is only noted in `deleted`, which is not read.
    if (global && !JS_DeletePropertyById(cx, global, id, deleted)) JS_ClearPendingException(cx);
    return true;
}

bool LoadLib(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Set first, so that each early return below answers false.
    args.rval().setBoolean(false);
    if (args.length() != 1) return true;
    std::string name;
    if (!ArgString(cx, args, 0, &name) || name.empty()) return true;
    if (!g_RootXul) return true;
    // Taken before loading, so it marks where the new children start: with three present, `first`
    // is 3, the index of the next one appended. Reading it afterwards would leave the new ones out
    // of BringUp.
    const int first = g_RootXul->GetChildCount();
    CZySingleXul::LoadLib(name, g_RootXul);
    g_RootXul->BringUp(first);
    // Tells the script that the load was carried out; LoadLib itself gives no result that is
    // looked at here.
    args.rval().setBoolean(true);
    return true;
}

bool LoadXul(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (args.length() != 1) return true;
    std::string name;
    if (!ArgString(cx, args, 0, &name) || !g_RootXul) return true;
    // The document's includes and libraries come in beside it: all of them are brought up.
    const int first = g_RootXul->GetChildCount();
    // The name is resolved against the application directory, unlike LoadScript, which uses the
    // script directory.
    CZySingleXul::LoadXul(sarvo::JoinPath(ExeDir(), name), g_RootXul);
    g_RootXul->BringUp(first);
    return true;
}

bool UnLoadXul(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (args.length() != 1 || !args[0].isObject() || !g_RootXul) return true;
    // Takes a widget's script object, not a file name. The root's answer becomes the result; if no
    // widget is found, no boolean is set.
    CZyWidget* widget = g_JavaScript->GetWidget(&args[0].toObject());
    if (!widget) return true;
    args.rval().setBoolean(g_RootXul->UnloadDocumentOf(widget));
    return true;
}

bool IsDebug(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // A constant answer, whatever the build or the arguments.
    args.rval().setBoolean(false);
    return true;
}

bool GotoUrl(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (args.length() != 1) return true;
    std::string target;
    if (!ArgString(cx, args, 0, &target)) return true;
    // URLs (they hold a colon) go as they are; a path is anchored in the
    // application directory unless it is already absolute.
    if (target.find(':') == std::string::npos)
        target = sarvo::ToNativePath(sarvo::IsAbsolutePath(target) ? target : sarvo::JoinPath(ExeDir(), target));
    // With "help/a.html" the target is now a native path under the application directory, while
    // "mailto:x" or a path with a drive letter arrives unchanged because of its colon.
    sarvo::ShellOpen(target);
    return true;
}

bool LanguageStr(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Without a language table the script gets no string, not even an empty one.
    if (args.length() != 1 || !g_Language) return true;
    std::string key;
    if (!ArgString(cx, args, 0, &key)) return true;
    ZyScriptArgs::SetString(cx, args.rval(), g_Language->GetString(key));
    return true;
}

bool RegFont(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (args.length() != 1) return true;
    std::string path;
    // The path is used as given and not joined to the application directory, so a relative one
    // depends on the current directory.
    if (!ArgString(cx, args, 0, &path)) return true;
    // Added to the process's font configuration, so it is found by family name.
    AddFontResource(sarvo::ToNativePath(path).c_str());
    return true;
}

bool Sleep(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (args.length() != 1) return true;
    int ms = 0;
    if (!ZyScriptArgs::ToInt(cx, args[0], &ms)) return true;
    // A negative time counts as no wait.
    if (ms < 0) ms = 0;
    // A call made for a worker waits through ZyScriptWorker's own sleep; any other call blocks its
    // thread for the full time.
    if (g_JavaScript->InWorkerCall())
        ZyScriptWorker::SleepDispatching(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return true;
}

bool NewThread(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (args.length() != 1) return true;
    std::string name;
    if (!ArgString(cx, args, 0, &name)) return true;
    // The worker is given a name as text, so a function object passed here is reduced to its
    // string form.
    ZyScriptWorker::Start(name);
    return true;
}

bool demo_teststr(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string ignored;
    // The argument is converted and dropped; neither the text nor a failure has any effect on the
    // result.
    ArgString(cx, args, 0, &ignored);
    return true;
}

bool GetBitmap(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    std::string name;
    if (!ArgString(cx, args, 0, &name)) return true;
    HBITMAP bitmap = nullptr;
    {
        // The inner block ends the image's life as soon as the bitmap has been made. If loading
        // fails, `bitmap` stays null and is still turned into an index below.
        CxImage image;
        if (image.Load(sarvo::JoinPath(ExeDir(), name).c_str())) bitmap = image.MakeBitmap();
    }
    // Scripts receive the handle as decimal text, so an index of 12 arrives as "12".
    ZyScriptArgs::SetString(cx, args.rval(), std::to_string(IndexFromHandle(bitmap)));
    return true;
}

// The number in each entry only sets the function's length property and enforces nothing: Sleep is
// listed with 0 but ignores calls without exactly one argument. The end marker must stay last,
// because the engine reads up to it.
JSFunctionSpec global_functions[] = {
    JS_FN("Msg", Msg, 3, 0),
    JS_FN("RefreshLanguage", RefreshLanguage, 1, 0),
    JS_FN("LoadSkin", LoadSkin, 1, 0),
    JS_FN("LoadScript", LoadScript, 1, 0),
    JS_FN("ExportObj", ExportObj, 2, 0),
    JS_FN("UnExportObj", UnExportObj, 1, 0),
    JS_FN("LoadLib", LoadLib, 1, 0),
    JS_FN("LoadXul", LoadXul, 1, 0),
    JS_FN("UnLoadXul", UnLoadXul, 1, 0),
    JS_FN("IsDebug", IsDebug, 0, 0),
    JS_FN("GotoUrl", GotoUrl, 0, 0),
    JS_FN("LanguageStr", LanguageStr, 0, 0),
    JS_FN("RegFont", RegFont, 0, 0),
    JS_FN("Sleep", Sleep, 0, 0),
    JS_FN("NewThread", NewThread, 0, 0),
    JS_FN("demo_teststr", demo_teststr, 0, 0),
    JS_FN("GetBitmap", GetBitmap, 0, 0),
    JS_FS_END,
};

}  // namespace

// The array is static, so the pointer stays valid for the whole run and must not be freed by the
// caller.
JSFunctionSpec* JSGlobalFunctions::Table() { return global_functions; }
