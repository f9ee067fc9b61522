#pragma once
// Building the widget trees the benchmarks time: a prepared window without
// layout manager, and a child prepared under its parent from attribute pairs,
// as the document builder would.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "window/CZyWindow.h"
#include "xul/CZyWidget.h"

// A w x h window whose children stay where their "left" and "top" put them.
inline std::unique_ptr<CZyWindow> NewWindow(int w, int h)
{
    auto window = std::make_unique<CZyWindow>();
    window->Put("layout", "none");
    window->Put("width", std::to_string(w));
    window->Put("height", std::to_string(h));
    window->Put("round", "false");
    window->Put("background-color", "rgb(230,230,240)");
    window->preCreateControl();
    return window;
}

template <class T>
T* Add(CZyWidget& parent, std::initializer_list<std::pair<std::string, std::string>> attributes)
{
    auto* widget = new T();
    widget->parent = &parent;
    parent.AddChild(widget);
    for (const auto& [key, value] : attributes)
        widget->Put(key, value);
    widget->preCreateControl();
    return widget;
}
