/*
 * Checks script events at both ends: the static assertions fix which argument lists Fire accepts,
 * and the tests fix what reaches the script engine. A RecordingScriptLink takes the engine's place
 * while it lives and notes each call as a handler name with its values. Fire returns true when a
 * handler was called, and false when the handler name is empty or g_ScriptLink is null.
 */
#include "xul/ZyScriptEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../support/RecordingScriptLink.h"
#include "xul/CZyWidget.h"

namespace {

using sarvo::test::RecordingScriptLink;

// Whether Fire of that event compiles with those arguments.
template <const auto& Event, class... Args>
concept Fires = requires(const std::string& handler, Args&&... args) { Event.Fire(handler, std::forward<Args>(args)...); };

// Needs static storage, because Fires takes the event by reference as a template argument.
constexpr ZyEvent<CZyWidget*, std::string> kPicked{"onpick"};

static_assert(Fires<ZyScriptEvent::ComboChange, int, const char*, std::string>);
// Text may come as a pointer, a string, a view or a literal, here an array of three characters.
static_assert(Fires<ZyScriptEvent::ComboChange, int, std::string_view, const char (&)[3]>);
static_assert(Fires<ZyScriptEvent::ButtonClick>);
static_assert(Fires<kPicked, CZyWidget*, std::string>);
// A literal nullptr stands for "no widget" and is accepted where a widget is expected.
static_assert(Fires<kPicked, std::nullptr_t, std::string>);
// Wrong types and counts do not compile: no raw pointers, no silent conversions.
static_assert(!Fires<ZyScriptEvent::EditChange, void*>);
static_assert(!Fires<ZyScriptEvent::EditChange, int>);
static_assert(!Fires<ZyScriptEvent::EditChange, JSObject*>);
// C++ would turn a double or a long into an int without a word; Fire refuses both.
static_assert(!Fires<ZyScriptEvent::WindowMove, int, double>);
static_assert(!Fires<ZyScriptEvent::WindowMove, int, long>);
static_assert(!Fires<ZyScriptEvent::WindowMove, int>);
static_assert(!Fires<ZyScriptEvent::WindowMove, int, int, int>);
// A pointer converts to bool implicitly in C++, so without the type check a text could pass as a
// flag.
static_assert(!Fires<ZyScriptEvent::CheckBoxClick, const char*>);
static_assert(!Fires<kPicked, JSObject*, std::string>);
static_assert(!Fires<kPicked, int, std::string>);

TEST(ScriptEvent, ArgumentsArriveAsOneValueEach)
{
    RecordingScriptLink link;
    CZyWidget widget;
    const std::string text = "field";
    const char* none = nullptr;
    // Lambdas without captures convert to plain function pointers, so the inputs come in as
    // parameters even where a row ignores them.
    struct Case {
        const char* name;
        bool (*fire)(CZyWidget&, const std::string&, const char*);
        std::vector<ZyScriptValue> values;
    } cases[] = {
        {"no values", [](CZyWidget&, const std::string&, const char*) { return ZyScriptEvent::ButtonClick.Fire("h"); },
         {}},
        {"int and texts",
         [](CZyWidget&, const std::string& t, const char*) { return ZyScriptEvent::ComboChange.Fire("h", 2, t, "row"); },
         {2, std::string("field"), std::string("row")}},
        {"null text is empty",
         [](CZyWidget&, const std::string&, const char* n) { return ZyScriptEvent::EditChange.Fire("h", n); },
         {std::string()}},
        {"widget", [](CZyWidget& w, const std::string&, const char*) { return kPicked.Fire("h", &w, "x"); },
         {&widget, std::string("x")}},
        {"null widget", [](CZyWidget&, const std::string&, const char*) { return kPicked.Fire("h", nullptr, ""); },
         {static_cast<CZyWidget*>(nullptr), std::string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one link; without clearing, the second row would already find two events.
        link.events.clear();
        EXPECT_TRUE(c.fire(widget, text, none));
        ASSERT_EQ(link.events.size(), 1u);
        EXPECT_EQ(link.events[0].first, "h");
        EXPECT_EQ(link.events[0].second, c.values);
    }
}

TEST(ScriptEvent, EmptyHandlerOrNoEngineCallsNothing)
{
    RecordingScriptLink link;
    // The link is installed here, so the empty handler name alone stops the call.
    EXPECT_FALSE(ZyScriptEvent::WindowMove.Fire("", 1, 2));
    EXPECT_TRUE(link.events.empty());
    g_ScriptLink = nullptr;  // no engine; the recording link puts the one before back
    EXPECT_FALSE(ZyScriptEvent::WindowMove.Fire("onMove", 1, 2));
}

}  // namespace
