/*
 * Lets scripts create progress bars and control their position, text and images. The method table
 * leads to natives that find the CZyProgress behind `this`, convert the script's arguments and
 * then call the bar. A missing bar, a wrong argument count where one is checked, or a failed
 * conversion leaves the bar as it was, and the native still returns true.
 */
#include "script/JSProgress.h"

#include <string>

#include "controls/CZyProgress.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSProgress::jsClass = {"JSProgress", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSProgress::jsClass, &JSWidget::Make<CZyProgress>);
}

// The bar behind `this`, or null when the object has none.
CZyProgress* ThisBar(JSContext* cx, const JS::CallArgs& args) {
    // A widget that is not a CZyProgress also gives null here, so callers need just one test.
    return dynamic_cast<CZyProgress*>(ZyScriptArgs::ThisWidget(cx, args));
}

bool SetPos(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyProgress* bar = ThisBar(cx, args);
    int pos = 0;
    // The order of the tests matters: args[0] may be read only once the count is known to be one.
    if (bar && args.length() == 1 && ZyScriptArgs::ToInt(cx, args[0], &pos)) bar->SetPosition(pos);
    return true;
}

bool GetPos(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyProgress* bar = ThisBar(cx, args);
    // The result is set in either case, so a script cannot tell a missing bar from one standing at
    // 0.
    args.rval().setInt32(bar ? bar->Position() : 0);
    return true;
}

// Methods taking exactly one text.
template <void (CZyProgress::*Apply)(const std::string&)>
bool OneText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyProgress* bar = ThisBar(cx, args);
    std::string text;
    // Apply is fixed at compile time, so each table entry is a native of its own:
    // OneText<&CZyProgress::SetTextAlign> ends in bar->SetTextAlign(text).
    if (bar && args.length() == 1 && ZyScriptArgs::ToUtf8(cx, args[0], &text)) (bar->*Apply)(text);
    return true;
}

bool SetProgressShow(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyProgress* bar = ThisBar(cx, args);
    if (bar && args.length() == 1) bar->SetProgressShow(ZyScriptArgs::ToBool(cx, args[0]));
    return true;
}

bool SetDecorateImage(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyProgress* bar = ThisBar(cx, args);
    int pos = 0;
    std::string file;
    // Both arguments are converted before the bar is called, so a bad second one does not leave
    // half a change.
    if (bar && args.length() == 2 && ZyScriptArgs::ToInt(cx, args[0], &pos) && ZyScriptArgs::ToUtf8(cx, args[1], &file))
        bar->SetDecorateImage(pos, file);
    return true;
}

bool SetForeImage2(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyProgress* bar = ThisBar(cx, args);
    int from = 0, to = 0;
    std::string file;
    if (bar && args.length() == 3 && ZyScriptArgs::ToInt(cx, args[0], &from) && ZyScriptArgs::ToInt(cx, args[1], &to) &&
        ZyScriptArgs::ToUtf8(cx, args[2], &file))
        bar->AddForeImage(from, to, file);
    return true;
}

bool ClearForeImage2(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // The argument count is not checked here; anything passed is ignored.
    if (CZyProgress* bar = ThisBar(cx, args)) bar->ClearForeImages();
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("SetPos", SetPos, 1, 0),
    JS_FN("GetPos", GetPos, 0, 0),
    JS_FN("SetText", OneText<&CZyProgress::SetText>, 1, 0),
    JS_FN("SetTextAlign", OneText<&CZyProgress::SetTextAlign>, 1, 0),
    JS_FN("SetProgressShow", SetProgressShow, 1, 0),
    JS_FN("SetBackGroundImage", OneText<&CZyProgress::SetBackgroundImage>, 1, 0),
    JS_FN("SetDecorateImage", SetDecorateImage, 2, 0),
    JS_FN("SetForeImage2", SetForeImage2, 3, 0),
    JS_FN("ClearForeImage2", ClearForeImage2, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSProgress::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
