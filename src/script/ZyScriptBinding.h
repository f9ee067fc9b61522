#pragma once
// How each widget class binds its script object (the widget-class step of
// CreateScriptObject). One table says, per class, its script class, whether
// a widget without "id" still gets an object, and whether its children get
// objects; a widget class's CreateScriptObject override is one call here.

class CZyWidget;
class JSObject;

class ZyScriptBinding {
public:
    enum Kind {
        Window,
        Button,
        CheckBox,
        Combobox,
        Edit,
        EditSpin,
        Gif,
        HyperLink,
        Static,
        Progress,
        SlideCtrl,
        ListCtrlImageView,
        TitleBar,
        Group,
        Panel,
        StatusBarCtrl,
        TabCtrl,
        TabItem,
        Menu,
        MenuBar,
        ListCtrl,
        WebWnd,
        ListColumn,
        MenuItem,
    };

    // Binds a new object of the kind's class under the widget's name on its
    // parent's object (a window: on the global object), links the two, then
    // recurses into the children where the kind says so. Always 0.
    static int CreateScriptObject(CZyWidget* widget, Kind kind);
};
