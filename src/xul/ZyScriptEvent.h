#pragma once
// The events widgets report to scripts, each with its attribute and the
// types of the values its handler gets (after the count and null that open
// every event array). The values are checked when the call compiles and
// converted once; another type (a raw pointer, say) does not compile.
//
//   ZyScriptEvent::ComboChange.Fire(changeFunction, index, text, item);
//
// A handler may destroy the widget that fired: check that it still exists
// before touching it again.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "xul/ZyScriptLink.h"

namespace sarvo {

// Whether an argument of type Arg may stand for an event value of type Param.
template <class Arg, class Param>
concept ScriptArgumentFor =
    (std::same_as<Param, int> && std::same_as<std::remove_cvref_t<Arg>, int>) ||
    (std::same_as<Param, std::string> &&
     (std::same_as<std::remove_cvref_t<Arg>, std::string> || std::same_as<std::remove_cvref_t<Arg>, std::string_view> ||
      std::same_as<std::decay_t<Arg>, const char*> || std::same_as<std::decay_t<Arg>, char*>)) ||
    (std::same_as<Param, CZyWidget*> && std::convertible_to<Arg, CZyWidget*>);

template <class Param, class Arg>
ZyScriptValue ToScriptValue(Arg&& arg)
{
    if constexpr (std::same_as<Param, std::string>) {
        if constexpr (std::is_pointer_v<std::decay_t<Arg>>) {
            const char* text = arg;
            return std::string(text ? text : "");  // a null text is empty
        } else {
            return std::string(std::forward<Arg>(arg));
        }
    } else if constexpr (std::same_as<Param, CZyWidget*>) {
        return static_cast<CZyWidget*>(arg);
    } else {
        return arg;
    }
}

}  // namespace sarvo

template <class... Params>
class ZyEvent {
public:
    constexpr explicit ZyEvent(const char* attribute) : attribute(attribute) {}

    // Null for timers and threads, which name their function directly.
    const char* attribute;

    // Calls handler with the values; an empty handler, or no engine, calls
    // nothing. False when nothing was called.
    template <class... Args>
        requires(sizeof...(Args) == sizeof...(Params) && (sarvo::ScriptArgumentFor<Args, Params> && ...))
    bool Fire(const std::string& handler, Args&&... args) const
    {
        if (handler.empty() || !g_ScriptLink)
            return false;
        std::vector<ZyScriptValue> values;
        values.reserve(sizeof...(Args));
        (values.push_back(sarvo::ToScriptValue<Params>(std::forward<Args>(args))), ...);
        return g_ScriptLink->CallEvent(handler, std::move(values));
    }
};

struct ZyScriptEvent {
    using Text = std::string;

    static constexpr ZyEvent<> ButtonClick{"onclick"};
    static constexpr ZyEvent<int> CheckBoxClick{"onclick"};                // new state
    static constexpr ZyEvent<int> GroupChange{"onchange"};                 // index of the box now on, -1 none
    static constexpr ZyEvent<int, Text, Text> ComboChange{"onchange"};     // index, field text, item text
    static constexpr ZyEvent<Text> EditChange{"onchange"};                 // text
    static constexpr ZyEvent<int> EditSpinChange{"onchange"};              // new value
    static constexpr ZyEvent<int> ListItemClick{"onitemclick"};            // item index
    static constexpr ZyEvent<int> ListColumnClick{"oncolumnclick"};        // column index
    static constexpr ZyEvent<int, int, int> ListRightClick{"onrightclick"};  // x, y, key flags
    static constexpr ZyEvent<Text> ListDropFile{"ondropfile"};             // full path, one call per file
    static constexpr ZyEvent<Text> ImageViewClick{"onclick"};              // picture path
    static constexpr ZyEvent<int> MenuItemClick{"onclick"};                // command id
    static constexpr ZyEvent<int, int, int> PanelRightClick{"onrightclick"};   // x, y, key flags
    static constexpr ZyEvent<int, int, int> Message{"onmessage"};          // msg, wParam, lParam
    static constexpr ZyEvent<int> SliderBeginDrag{"onbegindrag"};          // position
    static constexpr ZyEvent<int> SliderEndDrag{"onenddrag"};              // new position
    static constexpr ZyEvent<int> SliderChange{"onchange"};                // position
    static constexpr ZyEvent<int, int, int> WindowRightClick{"onrightclick"};  // key flags, x, y
    static constexpr ZyEvent<int, int> WindowMove{"onmove"};               // x, y
    static constexpr ZyEvent<> WindowKillFocus{"onkillfocus"};
    static constexpr ZyEvent<int, int> WindowDevChange{"ondevchange"};     // event type, event data
    static constexpr ZyEvent<> Timer{nullptr};                             // a window timer's function
    static constexpr ZyEvent<> Thread{nullptr};                            // a NewThread worker's function
    static constexpr ZyEvent<Text> OpenDocumentFile{nullptr};              // a document's path handed to the host
};
