#pragma once
// Builds a widget as the element builders do (attributes copied, then
// prepared), without a document or a native window.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "xul/CZyWidget.h"

using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

template <class T>
T* BuildChild(CZyWidget& parent, Attributes attributes)
{
    auto* widget = new T();
    widget->parent = &parent;
    parent.AddChild(widget);
    for (const auto& [key, value] : attributes)
        widget->Put(key, value);
    widget->preCreateControl();
    return widget;
}

template <class T>
std::unique_ptr<T> Prepare(Attributes attributes)
{
    auto widget = std::make_unique<T>();
    for (const auto& [key, value] : attributes)
        widget->Put(key, value);
    widget->preCreateControl();
    return widget;
}
