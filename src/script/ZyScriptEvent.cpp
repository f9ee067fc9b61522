/*
 * Defines the fixed table of events that widgets, timers and threads report to scripts, and the
 * single call that delivers them. A call site picks a constant and passes Fire the handler text
 * and the values; Fire forwards them with the constant's format to the global script engine. The
 * format alone tells the engine how to read the values.
 */
#include "script/ZyScriptEvent.h"

#include <cstdarg>

#include "frame/Sarvo.h"
#include "script/CJavaScript.h"

// The arguments at each call site must match this format in number and type, since variadic values
// carry no types: "iss" needs an int and then two const char*, never a std::string.
const ZyScriptEvent ZyScriptEvent::ButtonClick{"onclick", ""};
const ZyScriptEvent ZyScriptEvent::CheckBoxClick{"onclick", "i"};
const ZyScriptEvent ZyScriptEvent::GroupChange{"onchange", "i"};
const ZyScriptEvent ZyScriptEvent::ComboChange{"onchange", "iss"};
const ZyScriptEvent ZyScriptEvent::EditChange{"onchange", "s"};
const ZyScriptEvent ZyScriptEvent::EditSpinChange{"onchange", "i"};
const ZyScriptEvent ZyScriptEvent::ListItemClick{"onitemclick", "i"};
const ZyScriptEvent ZyScriptEvent::ListColumnClick{"oncolumnclick", "i"};
const ZyScriptEvent ZyScriptEvent::ListRightClick{"onrightclick", "iii"};
const ZyScriptEvent ZyScriptEvent::ListDropFile{"ondropfile", "s"};
const ZyScriptEvent ZyScriptEvent::ImageViewClick{"onclick", "s"};
const ZyScriptEvent ZyScriptEvent::MenuItemClick{"onclick", "i"};
const ZyScriptEvent ZyScriptEvent::PanelRightClick{"onrightclick", "iii"};
const ZyScriptEvent ZyScriptEvent::Message{"onmessage", "iii"};
const ZyScriptEvent ZyScriptEvent::SliderBeginDrag{"onbegindrag", "i"};
const ZyScriptEvent ZyScriptEvent::SliderEndDrag{"onenddrag", "i"};
const ZyScriptEvent ZyScriptEvent::SliderChange{"onchange", "i"};
const ZyScriptEvent ZyScriptEvent::WindowRightClick{"onrightclick", "iii"};
const ZyScriptEvent ZyScriptEvent::WindowMove{"onmove", "ii"};
const ZyScriptEvent ZyScriptEvent::WindowKillFocus{"onkillfocus", ""};
const ZyScriptEvent ZyScriptEvent::WindowDevChange{"ondevchange", "ii"};
const ZyScriptEvent ZyScriptEvent::Timer{nullptr, ""};
const ZyScriptEvent ZyScriptEvent::Thread{nullptr, ""};

bool ZyScriptEvent::Fire(const std::string& handler, JSObject* obj, ...) const {
    if (handler.empty() || !g_JavaScript) return false;
    // Values start after obj, the last named parameter. The result is held in called so that
    // va_end runs before returning.
    va_list args;
    va_start(args, obj);
    bool called = g_JavaScript->CallFunctionV(handler.c_str(), obj, nullptr, format, args);
    va_end(args);
    return called;
}
