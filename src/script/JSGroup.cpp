/*
 * Lets scripts create radio groups and read or change which button is on, by index. Both methods
 * do nothing when the group has no living window.
 */
#include "script/JSGroup.h"

#include "controls/CZyGroup.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSGroup::jsClass = {"JSGroup", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSGroup::jsClass, &JSWidget::Make<CZyGroup>);
}

// The group behind `this` when it has its native window; every method does
// nothing otherwise.
CZyGroup* ThisGroup(JSContext* cx, const JS::CallArgs& args) {
    auto* group = dynamic_cast<CZyGroup*>(ZyScriptArgs::ThisWidget(cx, args));
    // A handle can outlive its window, so a non-null value is not enough and the system is asked
    // as well.
    return group && group->m_hWnd && ::IsWindow(group->m_hWnd) ? group : nullptr;
}

// The index of the radio that is on; undefined when none is.
bool GetCheck(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyGroup* group = ThisGroup(cx, args);
    // -1 covers both a missing group and one with nothing selected. Index 0 is a real selection,
    // hence the test for >= 0 below.
    const int selected = group ? group->Selected() : -1;
    if (selected >= 0) args.rval().setInt32(selected);
    return true;
}

bool SetCheck(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyGroup* group = ThisGroup(cx, args);
    int index = 0;
    // The index goes to the group without a range check here; a wrong count or type leaves the
    // selection as it is.
    if (group && args.length() == 1 && ZyScriptArgs::ToInt(cx, args[0], &index)) group->Select(index);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("GetCheck", GetCheck, 0, 0),
    JS_FN("SetCheck", SetCheck, 1, 0),
    JS_FS_END,
};

}  // namespace

// Registers with the two-entry method table; other methods come from the JSWidget parent.
JSObject* JSGroup::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
