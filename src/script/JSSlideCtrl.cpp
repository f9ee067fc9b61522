/*
 * Lets scripts create sliders and control their position, range, texts and selected spans. The
 * natives find the CZySlideCtrl behind `this`, and the templates OneInt and Getter turn simple
 * slider methods into natives. Spans can be built one edge at a time with setstartpos and
 * setendpos, or passed as one flat array through GetSelectRange and SetSelectRange, which share a
 * layout: a count first, then start and end by turns.
 */
#include "script/JSSlideCtrl.h"

#include <string>

#include "controls/CZySlideCtrl.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

JSClass JSSlideCtrl::jsClass = {"JSSlideCtrl", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE, &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSSlideCtrl::jsClass, &JSWidget::Make<CZySlideCtrl>);
}

// The slider behind `this`, or null when the object has none.
CZySlideCtrl* ThisSlider(JSContext* cx, const JS::CallArgs& args) {
    // Null also results for a widget of another type.
    return dynamic_cast<CZySlideCtrl*>(ZyScriptArgs::ThisWidget(cx, args));
}

// Methods taking exactly one integer.
template <auto Apply>
bool OneInt(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Apply is declared auto because the table passes members of CMacSliderCtrl as well as of
    // CZySlideCtrl, and a template parameter of one fixed member type would not accept both.
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZySlideCtrl* slider = ThisSlider(cx, args);
    int value = 0;
    if (slider && args.length() == 1 && ZyScriptArgs::ToInt(cx, args[0], &value)) (slider->*Apply)(value);
    return true;
}

// Getters: -1 without a native slider.
template <int (CZySlideCtrl::*Read)() const>
bool Getter(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZySlideCtrl* slider = ThisSlider(cx, args);
    // -1 can be told from a slider standing at 0, though not from one whose own value is -1.
    args.rval().setInt32(slider ? (slider->*Read)() : -1);
    return true;
}

bool Reset(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZySlideCtrl* slider = ThisSlider(cx, args)) slider->ClearSpans();
    return true;
}

bool SetPosText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZySlideCtrl* slider = ThisSlider(cx, args);
    int pos = 0, alignment = 0;
    std::string text;
    // All three arguments must convert before the slider is called, so it never gets a partly
    // filled set.
    if (slider && args.length() == 3 && ZyScriptArgs::ToInt(cx, args[0], &pos) &&
        ZyScriptArgs::ToInt(cx, args[1], &alignment) && ZyScriptArgs::ToUtf8(cx, args[2], &text))
        slider->SetPosText(pos, alignment, text);
    return true;
}

bool GetSelectRange(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZySlideCtrl* slider = ThisSlider(cx, args);
    if (!slider) return true;
    const auto& spans = slider->spans;
    // One slot for the count and two for each span. Spans 10-20 and 30-45 give [4, 10, 20, 30,
    // 45]; no spans give [0]. The array is rooted because storing elements may trigger garbage
    // collection.
    JS::RootedObject array(cx, JS::NewArrayObject(cx, spans.size() * 2 + 1));
    if (!array) {
        JS_ClearPendingException(cx);
        return true;
    }
    // The first element counts the numbers that follow, not the spans.
    JS::RootedValue v(cx, JS::Int32Value(static_cast<int32_t>(spans.size() * 2)));
    bool ok = JS_SetElement(cx, array, 0, v);
    for (size_t i = 0; ok && i < spans.size(); ++i) {
        v.setInt32(spans[i].start);
        ok = JS_SetElement(cx, array, static_cast<uint32_t>(2 * i + 1), v);
        v.setInt32(spans[i].end);
        // This store runs only if the one for the start worked, so a failure is not overwritten by
        // a later success.
        ok = ok && JS_SetElement(cx, array, static_cast<uint32_t>(2 * i + 2), v);
    }
    // An array that could not be filled is dropped whole, and the exception is cleared because the
    // native returns true.
    if (!ok) {
        JS_ClearPendingException(cx);
        return true;
    }
    args.rval().setObject(*array);
    return true;
}

// Element i of array as an integer: 0 past its end, false when it does not convert.
bool ElementAt(JSContext* cx, JS::HandleObject array, uint32_t length, uint32_t i, int* out) {
    *out = 0;
    // Reading past the end is no failure: an array cut off after a start supplies 0 as that span's
    // end.
    if (i >= length) return true;
    JS::RootedValue v(cx);
    // Reading an element can run script code, such as a getter, and so can throw.
    if (!JS_GetElement(cx, array, i, &v)) {
        JS_ClearPendingException(cx);
        return false;
    }
    return ZyScriptArgs::ToInt(cx, v, out);
}

bool SetSelectRange(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZySlideCtrl* slider = ThisSlider(cx, args);
    // Anything but a single object is ignored; the check below narrows that to real arrays.
    if (!slider || args.length() != 1 || !args[0].isObject()) return true;
    JS::RootedObject array(cx, &args[0].toObject());
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, array, &isArray) || !isArray || !JS::GetArrayLength(cx, array, &length)) {
        JS_ClearPendingException(cx);
        return true;
    }
    int count = 0;
    if (length == 0 || !ElementAt(cx, array, length, 0, &count)) return true;
    // Both limits apply: the count inside the array and its real length. For [4, 10, 20, 30, 45],
    // i takes 1 and 3, giving 10-20 and 30-45. A count of zero or less gives no pass, and the
    // wider type keeps the comparison with a negative count correct.
    for (uint32_t i = 1; static_cast<int64_t>(i) < count && i < length; i += 2) {
        int start = 0, end = 0;
        // Each edge is converted separately, so one that fails is skipped while the other is still
        // applied. Existing spans are not cleared here; that is what reset does.
        if (ElementAt(cx, array, length, i, &start)) slider->StartSpan(start);
        if (ElementAt(cx, array, length, i + 1, &end)) slider->EndSpan(end);
    }
    return true;
}

bool SetRange(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZySlideCtrl* slider = ThisSlider(cx, args);
    int lower = 0, upper = 0;
    if (slider && args.length() == 2 && ZyScriptArgs::ToInt(cx, args[0], &lower) && ZyScriptArgs::ToInt(cx, args[1], &upper))
        slider->SetRangeValues(lower, upper);
    return true;
}

bool SetMidText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZySlideCtrl* slider = ThisSlider(cx, args);
    std::string text;
    if (slider && args.length() == 1 && ZyScriptArgs::ToUtf8(cx, args[0], &text)) slider->SetMidText(text);
    return true;
}

bool GetEditLen(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZySlideCtrl* slider = ThisSlider(cx, args);
    // Without a slider the length is 0, not the -1 of Getter, so it reads like a slider with
    // nothing selected.
    args.rval().setNumber(slider ? static_cast<double>(CMacSliderCtrl::SpanLength(slider->spans)) : 0.0);
    return true;
}

const JSFunctionSpec methods[] = {
    JS_FN("setstartpos", OneInt<&CMacSliderCtrl::StartSpan>, 1, 0),
    JS_FN("setendpos", OneInt<&CMacSliderCtrl::EndSpan>, 1, 0),
    JS_FN("reset", Reset, 0, 0),
    JS_FN("SetPosText", SetPosText, 3, 0),
    JS_FN("GetSelectRange", GetSelectRange, 0, 0),
    JS_FN("SetSelectRange", SetSelectRange, 1, 0),
    JS_FN("GetPos", Getter<&CZySlideCtrl::Position>, 0, 0),
    JS_FN("SetPos", OneInt<&CZySlideCtrl::SetPosition>, 1, 0),
    JS_FN("settextfromtop", OneInt<&CZySlideCtrl::SetTextTop>, 1, 0),
    JS_FN("setfrommid", OneInt<&CZySlideCtrl::SetMidOffset>, 1, 0),
    JS_FN("SetRange", SetRange, 2, 0),
    JS_FN("SetMidText", SetMidText, 1, 0),
    JS_FN("geteditlen", GetEditLen, 0, 0),
    JS_FN("getmax", Getter<&CZySlideCtrl::Maximum>, 0, 0),
    JS_FN("getmin", Getter<&CZySlideCtrl::Minimum>, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSSlideCtrl::Register(CJavaScript& js) {
    return JSWidget::RegisterDerived(js, JSWidget::NewPrototypeParent(js), &jsClass, Construct, nullptr, methods);
}
