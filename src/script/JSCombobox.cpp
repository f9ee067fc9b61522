/*
 * Gives scripts a combo box whose items can be added, removed, read and selected by index or by
 * data. The methods share one pattern: ThisCombo supplies the control, the argument helpers check
 * count and type, and the call is forwarded. A failed check ends the call quietly, mostly without
 * setting a result; GetString is the exception, as it answers an unusable index with an empty
 * string.
 */
#include "script/JSCombobox.h"

#include <string>

#include "controls/CZyCombobox.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSCombobox::jsClass = {"JSCombobox", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The class and the factory must name the same control: a widget of another type would fail
    // the cast in ThisCombo, and its methods would do nothing.
    return JSWidget::Construct(cx, argc, vp, &JSCombobox::jsClass, &JSWidget::Make<CZyCombobox>);
}

// The combo behind `this` when it has its native window; every method does
// nothing otherwise.
CZyCombobox* ThisCombo(JSContext* cx, const JS::CallArgs& args) {
    auto* combo = dynamic_cast<CZyCombobox*>(ZyScriptArgs::ThisWidget(cx, args));
    return combo && combo->HasWindow() ? combo : nullptr;
}

// Demands exactly one argument, so a call with a surplus argument is ignored like one with none.
// The value may be used only when this returns true.
bool OneInt(JSContext* cx, const JS::CallArgs& args, int* value) {
    return args.length() == 1 && ZyScriptArgs::ToInt(cx, args[0], value);
}

// The text counterpart of OneInt, with the same strict count.
bool OneText(JSContext* cx, const JS::CallArgs& args, std::string* text) {
    return args.length() == 1 && ZyScriptArgs::ToUtf8(cx, args[0], text);
}

// Text, or index and text: the new item's index.
bool AddString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyCombobox* combo = ThisCombo(cx, args);
    if (!combo) return true;
    // Stays -1 in the one-argument form, which tells the control that no position was given.
    int at = -1;
    std::string text;
    if (args.length() == 1) {
        if (!ZyScriptArgs::ToUtf8(cx, args[0], &text)) return true;
    } else if (args.length() == 2) {
        // The script order is index, then text; the control takes them the other way round.
        // AddString(2, "b") becomes combo->AddString("b", 2), and AddString("b") becomes
        // combo->AddString("b", -1).
        if (!ZyScriptArgs::ToInt(cx, args[0], &at) || !ZyScriptArgs::ToUtf8(cx, args[1], &text)) return true;
    } else {
        // With no arguments, or more than two, nothing is added and no index is returned.
        return true;
    }
    args.rval().setInt32(combo->AddString(text, at));
    return true;
}

bool DeleteString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyCombobox* combo = ThisCombo(cx, args);
    int index = 0;
    // The index is passed on as given, without a range check here.
    if (combo && OneInt(cx, args, &index)) combo->DeleteItem(index);
    return true;
}

bool ClearString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyCombobox* combo = ThisCombo(cx, args)) combo->ClearItems();
    return true;
}

// An index: that item's text ("" outside); nothing: the field text.
bool GetString(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyCombobox* combo = ThisCombo(cx, args);
    if (!combo) return true;
    // The argument count chooses the meaning: GetString() reads the field, GetString(0) the first
    // item. Arguments after the first are ignored. SetString's own result is returned, so a
    // failure there reaches the engine.
    if (args.length() == 0) return ZyScriptArgs::SetString(cx, args.rval(), combo->FieldText());
    int index = -1;
    if (!ZyScriptArgs::ToInt(cx, args[0], &index)) return ZyScriptArgs::SetString(cx, args.rval(), "");
    return ZyScriptArgs::SetString(cx, args.rval(), combo->ItemText(index));
}

bool SetCurSel(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyCombobox* combo = ThisCombo(cx, args);
    int index = 0;
    if (combo && OneInt(cx, args, &index)) combo->SetSelection(index);
    return true;
}

bool GetCurSel(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    // Hands out the control's selection field unchanged, including whatever value it holds when
    // nothing is selected.
    if (CZyCombobox* combo = ThisCombo(cx, args)) args.rval().setInt32(combo->selection);
    return true;
}

bool GetData(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyCombobox* combo = ThisCombo(cx, args);
    int index = 0;
    // A wrong argument count or a value that is no integer skips this return, and the script gets
    // no string.
    if (combo && OneInt(cx, args, &index)) return ZyScriptArgs::SetString(cx, args.rval(), combo->GetData(index));
    return true;
}

bool SetCurSelByData(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyCombobox* combo = ThisCombo(cx, args);
    std::string data;
    // Selects by the data text attached to an item instead of its position; no result tells the
    // script whether one matched.
    if (combo && OneText(cx, args, &data)) combo->SetCurSelByData(data);
    return true;
}

bool GetItemCount(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyCombobox* combo = ThisCombo(cx, args)) args.rval().setInt32(combo->ItemCount());
    return true;
}

bool SetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyCombobox* combo = ThisCombo(cx, args);
    std::string text;
    // Works on the combo's text, the same side that GetString() without arguments reads, not on an
    // item.
    if (combo && OneText(cx, args, &text)) combo->SetText(text);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("AddString", AddString, 2, 0),
    JS_FN("DeleteString", DeleteString, 1, 0),
    JS_FN("ClearString", ClearString, 0, 0),
    JS_FN("GetString", GetString, 1, 0),
    JS_FN("SetCurSel", SetCurSel, 1, 0),
    JS_FN("GetCurSel", GetCurSel, 0, 0),
    JS_FN("GetData", GetData, 1, 0),
    JS_FN("SetCurSelByData", SetCurSelByData, 1, 0),
    JS_FN("GetItemCount", GetItemCount, 0, 0),
    JS_FN("SetText", SetText, 1, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSCombobox::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
