#include "script/ZyScriptBinding.h"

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
#include "xul/CZyWidget.h"

namespace {

struct Row {
    const JSClass* cls;
    bool bindWithoutName;
    bool children;
    bool onGlobal;
};

const Row& RowOf(ZyScriptBinding::Kind kind) {
    using K = ZyScriptBinding;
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
    static_assert(sizeof(rows) / sizeof(rows[0]) == K::MenuItem + 1, "one row per kind");
    return rows[kind];
}

}  // namespace

int ZyScriptBinding::CreateScriptObject(CZyWidget* widget, Kind kind) {
    const Row& row = RowOf(kind);
    if (!widget || (widget->name.empty() && !row.bindWithoutName)) return 0;
    JSObject* obj = nullptr;
    if (g_JavaScript && g_JavaScript->IsRunning()) {
        JSObject* parentObject = row.onGlobal || !widget->parent ? nullptr : widget->parent->getScriptObject();
        obj = g_JavaScript->AddObject(parentObject, widget->name.c_str(), row.cls, nullptr, 0, nullptr, nullptr);
        if (obj) g_JavaScript->SetPrivate(obj, widget);
    }
    widget->setScriptObject(obj);
    if (row.children) widget->CZyWidget::CreateScriptObject();
    return 0;
}
