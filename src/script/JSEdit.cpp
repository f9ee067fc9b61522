/*
 * Lets scripts create edit controls and exchange their text. SetText answers with the text that
 * was there before, GetText with the current one; both need a live native window behind `this`.
 */
#include "script/JSEdit.h"

#include <string>

#include "controls/CZyEdit.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSEdit::jsClass = {"JSEdit", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSEdit::jsClass, &JSWidget::Make<CZyEdit>);
}

// The edit behind `this` when it has its native window; every method does
// nothing otherwise.
CZyEdit* ThisEdit(JSContext* cx, const JS::CallArgs& args) {
    // An object of another widget class gives null here, so borrowing a method for it has no
    // effect.
    auto* edit = dynamic_cast<CZyEdit*>(ZyScriptArgs::ThisWidget(cx, args));
    return edit && edit->HasWindow() ? edit : nullptr;
}

bool SetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyEdit* edit = ThisEdit(cx, args);
    std::string text;
    // Anything but a single convertible argument leaves the edit alone, and no previous text is
    // returned.
    if (!edit || args.length() != 1 || !ZyScriptArgs::ToUtf8(cx, args[0], &text)) return true;
    // Setting the text may run "onchange", which may delete the edit.
    const std::string previous = edit->SetText(text);
    // Uses only the local copy of the old text: `edit` may be dangling by now and must not be
    // touched after the call above.
    return ZyScriptArgs::SetString(cx, args.rval(), previous);
}

bool GetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyEdit* edit = ThisEdit(cx, args);
    if (!edit) return true;
    // SetString's result is passed to the engine, so a string that cannot be created counts as a
    // failed call.
    return ZyScriptArgs::SetString(cx, args.rval(), edit->GetText());
}

const JSFunctionSpec methods[] = {
    JS_FN("SetText", SetText, 1, 0),
    JS_FN("GetText", GetText, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSEdit::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
