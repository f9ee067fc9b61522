#pragma once
// Runs script text on the library's engine (started): the completion value
// as a string, "<error>" when it throws or cannot be made a string.

#include <string>

#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

namespace sarvo::test {

inline std::string EvalScript(const std::string& code)
{
    JSContext* cx = g_JavaScript->GetJsContext();
    JS::RootedValue result(cx);
    if (!g_JavaScript->RunScript(code.c_str(), nullptr, result.address()))
        return "<error>";
    std::string text;
    if (!ZyScriptArgs::ToUtf8(cx, result, &text))
        return "<error>";
    return text;
}

}  // namespace sarvo::test
