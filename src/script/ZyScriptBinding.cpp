/*
 * Creates the script object of each widget and ties the two together. Every widget class's
 * CreateScriptObject passes itself and its Kind to ZyScriptBinding::CreateScriptObject, which
 * reads the kind's row and adds the object under the parent's object. Where the row allows it, the
 * base class version then carries on to the children, whose own overrides come back here. Parents
 * must therefore be bound before their children. CZyButton alone does more, as it also roots its
 * object.
 */
#include "script/ZyScriptBinding.h"

#include "controls/CZyButton.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyCombobox.h"
#include "controls/CZyEdit.h"
#include "controls/CZyEditSpin.h"
#include "controls/CZyGif.h"
#include "controls/CZyGroup.h"
#include "controls/CZyHyperLink.h"
#include "controls/CZyListCol.h"
#include "controls/CZyListCtrl.h"
#include "controls/CZyListCtrl_ImageView.h"
#include "controls/CZyMenu.h"
#include "controls/CZyMenuBar.h"
#include "controls/CZyMenuItem.h"
#include "controls/CZyProgress.h"
#include "controls/CZySlideCtrl.h"
#include "controls/CZyStatic.h"
#include "controls/CZyStatusBarCtrl.h"
#include "controls/CZyTabCtrl.h"
#include "controls/CZyTabItem.h"
#include "controls/CZyWebWnd.h"
#include "frame/Sarvo.h"
#include "script/CJavaScript.h"
#include "script/JSButton.h"
#include "script/JSCheckBox.h"
#include "script/JSCombobox.h"
#include "script/JSEdit.h"
#include "script/JSEditSpin.h"
#include "script/JSGif.h"
#include "script/JSGroup.h"
#include "script/JSHyperLink.h"
#include "script/JSListCtrl.h"
#include "script/JSListCtrlColumn.h"
#include "script/JSListCtrl_ImageView.h"
#include "script/JSMenu.h"
#include "script/JSMenuBar.h"
#include "script/JSMenuItem.h"
#include "script/JSPanel.h"
#include "script/JSProgress.h"
#include "script/JSSlideCtrl.h"
#include "script/JSStatic.h"
#include "script/JSStatusBarCtrl.h"
#include "script/JSTabCtrl.h"
#include "script/JSTabItem.h"
#include "script/JSWebWnd.h"
#include "script/JSWindow.h"
#include "window/CZyPanel.h"
#include "window/CZyTitleBar.h"
#include "window/CZyWindow.h"
#include "xul/CZyWidget.h"

namespace {

// What sets one kind of widget apart from another when it is bound; the binding code itself has no
// case per kind.
struct Row {
    const JSClass* cls;
    // When false, a widget with an empty name is skipped altogether.
    bool bindWithoutName;
    // When true, the widget's children are bound after it.
    bool children;
    // When true, the parent's object is ignored and the object goes on the global object. Only
    // Window sets it.
    bool onGlobal;
};

const Row& RowOf(ZyScriptBinding::Kind kind) {
    using K = ZyScriptBinding;
    // The kind is used directly as the index, so rows must stand in the order of the enum:
    // TitleBar is 12 and must find the thirteenth row. The names in front of the rows are only
    // comments and are not checked.
    static const Row rows[] = {
        /* Window */ {&JSWindow::jsClass, true, true, true},
        /* Button */ {&JSButton::jsClass, false, false, false},
        /* CheckBox */ {&JSCheckBox::jsClass, false, false, false},
        /* Combobox */ {&JSCombobox::jsClass, false, false, false},
        /* Edit */ {&JSEdit::jsClass, false, false, false},
        /* EditSpin */ {&JSEditSpin::jsClass, false, false, false},
        /* Gif */ {&JSGif::jsClass, false, false, false},
        /* HyperLink */ {&JSHyperLink::jsClass, false, false, false},
        /* Static */ {&JSStatic::jsClass, false, false, false},
        /* Progress */ {&JSProgress::jsClass, false, false, false},
        /* SlideCtrl */ {&JSSlideCtrl::jsClass, false, false, false},
        /* ListCtrlImageView */ {&JSListCtrl_ImageView::jsClass, false, false, false},
        /* TitleBar: a title bar's object is a panel's */ {&JSPanel::jsClass, false, false, false},
        /* Group */ {&JSGroup::jsClass, false, true, false},
        /* Panel */ {&JSPanel::jsClass, false, true, false},
        /* StatusBarCtrl */ {&JSStatusBarCtrl::jsClass, false, true, false},
        /* TabCtrl */ {&JSTabCtrl::jsClass, false, true, false},
        /* TabItem */ {&JSTabItem::jsClass, false, true, false},
        /* Menu */ {&JSMenu::jsClass, false, true, false},
        /* MenuBar */ {&JSMenuBar::jsClass, false, true, false},
        /* ListCtrl */ {&JSListCtrl::jsClass, true, true, false},
        /* WebWnd */ {&JSWebWnd::jsClass, true, true, false},
        /* ListColumn */ {&JSListCtrlColumn::jsClass, true, false, false},
        /* MenuItem */ {&JSMenuItem::jsClass, true, false, false},
    };
    // Catches a missing or extra row, but not two rows that were swapped. It counts up to
    // MenuItem, so that must stay the last kind.
    static_assert(sizeof(rows) / sizeof(rows[0]) == K::MenuItem + 1, "one row per kind");
    return rows[kind];
}

}  // namespace

// Builds the path by which scripts reach a widget: a button "b" in a panel "p" in a window "w" is
// found as w.p.b, since each object is added under its parent's.
int ZyScriptBinding::CreateScriptObject(CZyWidget* widget, Kind kind) {
    const Row& row = RowOf(kind);
    // Leaving here also skips the recursion below, so a Group without a name does not pass the
    // call on to its children. The widget's present script object is left as it was.
    if (!widget || (widget->name.empty() && !row.bindWithoutName)) return 0;
    JSObject* obj = nullptr;
    if (g_JavaScript && g_JavaScript->IsRunning()) {
        // A window passes null to land on the global object, and a widget without a parent passes
        // the same.
        JSObject* parentObject = row.onGlobal || !widget->parent ? nullptr : widget->parent->getScriptObject();
        obj = g_JavaScript->AddObject(parentObject, widget->name.c_str(), row.cls, nullptr, 0, nullptr, nullptr);
        // This is the link from object to widget, which GetWidget needs to turn `this` back into
        // the widget. setScriptObject below makes the opposite link.
        if (obj) g_JavaScript->SetPrivate(obj, widget);
    }
    // Runs even when the engine is not running or AddObject failed; obj is then null and replaces
    // whatever object the widget had. It must come before the recursion, because children ask
    // their parent for this object.
    widget->setScriptObject(obj);
    // The qualified name calls the base version directly. A plain call would reach the widget's
    // own override, which leads back here without end.
    if (row.children) widget->CZyWidget::CreateScriptObject();
    return 0;
}

// The widget classes bind through the table above.

int CZyWindow::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Window);
}

int CZyButton::CreateScriptObject() {
    // A button without a name gets no new object, so the test below must look at scriptObject
    // rather than assume one was made.
    ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Button);
    // A button keeps its object alive itself, for as long as it lives.
    if (scriptObject && !scriptObjectRooted && g_JavaScript && g_JavaScript->IsRunning()) {
        // AddRoot gets the address of the field, not the object, so the button must stay in place
        // while the root exists. The flag keeps a second call from adding the same root again.
        g_JavaScript->AddRoot(&scriptObject);
        scriptObjectRooted = true;
    }
    return 0;
}

int CZyCheckBox::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::CheckBox);
}

int CZyCombobox::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Combobox);
}

int CZyEdit::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Edit);
}

int CZyEditSpin::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::EditSpin);
}

int CZyGif::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Gif);
}

int CZyHyperLink::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::HyperLink);
}

int CZyStatic::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Static);
}

int CZyProgress::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Progress);
}

int CZySlideCtrl::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::SlideCtrl);
}

int CZyListCtrl_ImageView::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::ListCtrlImageView);
}

// Uses the panel's script class but a row of its own, because a title bar needs a name and, unlike
// a panel, does not bind its children.
int CZyTitleBar::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::TitleBar);
}

int CZyGroup::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Group);
}

int CZyPanel::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Panel);
}

int CZyStatusBarCtrl::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::StatusBarCtrl);
}

int CZyTabCtrl::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::TabCtrl);
}

int CZyTabItem::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::TabItem);
}

int CZyMenu::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::Menu);
}

int CZyMenuBar::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::MenuBar);
}

int CZyListCtrl::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::ListCtrl);
}

int CZyWebWnd::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::WebWnd);
}

// Columns are bound even without a name, as are menu items, and neither passes the call on to
// children.
int CZyListCol::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::ListColumn);
}

int CZyMenuItem::CreateScriptObject() {
    return ZyScriptBinding::CreateScriptObject(this, ZyScriptBinding::MenuItem);
}
