/*
 * Lets scripts load an animated image into a CZyGif control and start or stop it. Calls on a
 * `this` that does not resolve to such a control are ignored.
 */
#include "script/JSGif.h"

#include <string>

#include "controls/CZyGif.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSGif::jsClass = {"JSGif", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSGif::jsClass, &JSWidget::Make<CZyGif>);
}

CZyGif* ThisGif(JSContext* cx, const JS::CallArgs& args) { return ZyScriptArgs::ThisControl<CZyGif>(cx, args); }

bool LoadGif(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyGif* gif = ThisGif(cx, args);
    std::string path;
    // The script can tell two failures apart: false means the control tried the path and failed,
    // while no boolean at all means the control or its argument was missing.
    if (gif && ZyScriptArgs::OneText(cx, args, &path)) args.rval().setBoolean(gif->LoadGif(path));
    return true;
}

bool Start(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Takes no arguments and ignores extra ones. No result is set, so the script cannot see
    // whether a control was found.
    if (CZyGif* gif = ThisGif(cx, args)) gif->Start();
    return true;
}

bool Stop(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyGif* gif = ThisGif(cx, args)) gif->Stop();
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("LoadGif", LoadGif, 1, 0),
    JS_FN("Start", Start, 0, 0),
    JS_FN("Stop", Stop, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSGif::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
