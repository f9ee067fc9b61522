#pragma once
// Building the widget trees the benchmarks time: a child prepared under its
// parent from attribute pairs, as the document builder would.

#include <initializer_list>
#include <string>
#include <utility>

#include "xul/CZyWidget.h"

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
