/*
 * Lets scripts drive CZyHyperLink widgets through JSHyperLink objects that read and change the
 * link's address and text. Register ties Construct and the method table to a prototype under a new
 * JSWidget object. Each method finds its widget from `this` when called and keeps no state here;
 * with no widget it does nothing and still returns true.
 */
#include "script/JSHyperLink.h"

#include <string>

#include "controls/CZyHyperLink.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSHyperLink::jsClass = {"JSHyperLink", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

// The widget comes from the Make instance for CZyHyperLink, which is what lets ThisLink later ask
// for that type.
bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSHyperLink::jsClass, &JSWidget::Make<CZyHyperLink>);
}

CZyHyperLink* ThisLink(JSContext* cx, const JS::CallArgs& args) {
    return ZyScriptArgs::ThisControl<CZyHyperLink>(cx, args);
}

bool GetLink(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyHyperLink* link = ThisLink(cx, args)) ZyScriptArgs::SetString(cx, args.rval(), link->url);
    return true;
}

bool GetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyHyperLink* link = ThisLink(cx, args)) ZyScriptArgs::SetString(cx, args.rval(), link->text);
    return true;
}

bool SetLink(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyHyperLink* link = ThisLink(cx, args);
    std::string url;
    // Runs only with a widget and a text argument that OneText accepts; otherwise the old address
    // stays and the script gets no error from here.
    if (link && ZyScriptArgs::OneText(cx, args, &url)) link->SetLink(url);
    return true;
}

bool SetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyHyperLink* link = ThisLink(cx, args);
    std::string text;
    if (link && ZyScriptArgs::OneText(cx, args, &text)) link->SetText(text);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("GetLink", GetLink, 0, 0),
    JS_FN("SetLink", SetLink, 1, 0),
    JS_FN("SetText", SetText, 1, 0),
    JS_FN("GetText", GetText, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSHyperLink::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
