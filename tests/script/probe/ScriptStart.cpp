// Starts the library, runs a script that leans on the engine's built-in
// library code (sorting with a comparison, padding, Array.from, a Map) and
// prints its result: the start must give the same engine however its
// built-in code was obtained.
//
// usage: sarvo_script_start_probe

#include <cstdio>
#include <string>

#include "frame/Sarvo.h"
#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

int main()
{
    InitSarvo();
    int status = 1;
    if (g_JavaScript && g_JavaScript->IsRunning()) {
        JSContext* cx = g_JavaScript->GetJsContext();
        JS::RootedValue result(cx);
        std::string out;
        const char* text = "[3, 10, 1].sort((a, b) => a - b).join('-') + '|' + 'x'.padStart(3, '.') + '|' +"
                           " Array.from(new Map([[1, 'a'], [2, 'b']]).values()).join('')";
        if (g_JavaScript->RunScript(text, nullptr, result.address()) && ZyScriptArgs::ToUtf8(cx, result, &out)) {
            std::printf("%s\n", out.c_str());
            status = 0;
        }
    }
    DestorySarvo();
    return status;
}
