#pragma once
// The widget-class step of CreateScriptObject: each widget class names its
// script class and how it binds, in its own file:
//
//   int CZyListCtrl::CreateScriptObject()
//   {
//       return ZyScriptBinding::Bind(this, ZyScriptClass::ListCtrl, {.unnamed = true, .children = true});
//   }

#include "xul/ZyScriptLink.h"

class CZyWidget;

class ZyScriptBinding {
public:
    struct Rule {
        bool unnamed = false;   // a widget without "id" still gets an object
        bool children = false;  // its children get objects too
        bool onGlobal = false;  // bound on the global object rather than the parent's
    };

    // Binds a new object of the class under the widget's name on its
    // parent's object (or the global object), links the two, then recurses
    // into the children where the rule says so. Without an engine the widget
    // gets no object, and the children are still visited. Always 0.
    static int Bind(CZyWidget* widget, ZyScriptClass cls, Rule rule);
};
