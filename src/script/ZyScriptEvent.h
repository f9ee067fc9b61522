#pragma once
// The events widgets report to scripts: each names its attribute and the
// format of the values its handler gets (after the count and null that open
// every event array). Every call site goes through Fire.
//
//   ZyScriptEvent::ComboChange.Fire(changeFunction, scriptObject, index, text.c_str(), item.c_str());
//
// A handler may destroy the widget that fired: check that it still exists
// before touching it again.

#include <string>

class JSObject;

class ZyScriptEvent {
public:
    const char* attribute;  // null for timers and threads, which name the function directly
    const char* format;     // "i" int, "s" const char* (UTF-8), "o" JSObject*, "f" double

    // Calls handler (a global function's name, or script text holding "(",
    // which is run instead) with the values in format order. An empty
    // handler calls nothing. False when nothing was called.
    bool Fire(const std::string& handler, JSObject* obj, ...) const;

    static const ZyScriptEvent ButtonClick;       // onclick, button
    static const ZyScriptEvent CheckBoxClick;     // onclick, check box: new state
    static const ZyScriptEvent GroupChange;       // onchange, group: index of the box now on, -1 none
    static const ZyScriptEvent ComboChange;       // onchange, combo box: index, field text, item text
    static const ZyScriptEvent EditChange;        // onchange, edit: text
    static const ZyScriptEvent EditSpinChange;    // onchange, spin edit: new value
    static const ZyScriptEvent ListItemClick;     // onitemclick: item index
    static const ZyScriptEvent ListColumnClick;   // oncolumnclick: column index
    static const ZyScriptEvent ListRightClick;    // onrightclick, list: x, y, key flags
    static const ZyScriptEvent ListDropFile;      // ondropfile: full path, one call per file
    static const ZyScriptEvent ImageViewClick;    // onclick, image view: picture path
    static const ZyScriptEvent MenuItemClick;     // onclick, menu item: command id
    static const ZyScriptEvent PanelRightClick;   // onrightclick, panel: x, y, key flags
    static const ZyScriptEvent Message;           // onmessage, panel and window: msg, wParam, lParam
    static const ZyScriptEvent SliderBeginDrag;   // onbegindrag: position
    static const ZyScriptEvent SliderEndDrag;     // onenddrag: new position
    static const ZyScriptEvent SliderChange;      // onchange, slider: position
    static const ZyScriptEvent WindowRightClick;  // onrightclick, window: key flags, x, y
    static const ZyScriptEvent WindowMove;        // onmove: x, y
    static const ZyScriptEvent WindowKillFocus;   // onkillfocus
    static const ZyScriptEvent WindowDevChange;   // ondevchange: event type, event data
    static const ZyScriptEvent Timer;             // a window timer's function
    static const ZyScriptEvent Thread;            // a NewThread worker's function
};
