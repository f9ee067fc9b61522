/*
 * Registers all script classes with an engine by running a fixed list of Register functions from
 * top to bottom. JSWidget stands first because the widget classes derive from it:
 * JSWindow::Register, for one, asks it for a prototype parent.
 */
#include "script/ZyScriptClasses.h"

#include "script/CJavaScript.h"
#include "script/JSButton.h"
#include "script/JSCheckBox.h"
#include "script/JSCombobox.h"
#include "script/JSEdit.h"
#include "script/JSEditSpin.h"
#include "script/JSGif.h"
#include "script/JSGroup.h"
#include "script/JSHyperLink.h"
#include "script/JSIniFile.h"
#include "script/JSListCtrl.h"
#include "script/JSListCtrl_ImageView.h"
#include "script/JSMenu.h"
#include "script/JSMenuBar.h"
#include "script/JSMenuItem.h"
#include "script/JSPanel.h"
#include "script/JSProgress.h"
#include "script/JSRegister.h"
#include "script/JSSlideCtrl.h"
#include "script/JSStatic.h"
#include "script/JSStatusBarCtrl.h"
#include "script/JSTabCtrl.h"
#include "script/JSTabItem.h"
#include "script/JSTitleBar.h"
#include "script/JSWebWnd.h"
#include "script/JSWidget.h"
#include "script/JSWindow.h"
#include "script/jsSyslog.h"

void ZyScriptClasses::RegisterAll(CJavaScript& js) {
    using Register = JSObject* (*)(CJavaScript&);
    // A new script class needs an entry here, after JSWidget, or scripts will not find it. The
    // element type makes the compiler refuse a Register with another signature.
    static const Register order[] = {
        JSWidget::Register,
        JSWindow::Register,
        JSButton::Register,
        JSEdit::Register,
        JSListCtrl::Register,  // with JSListCtrlColumn
        JSMenu::Register,
        JSMenuItem::Register,
        JSMenuBar::Register,
        JSStatic::Register,
        JSProgress::Register,
        JSSlideCtrl::Register,
        JSCombobox::Register,
        JSTabCtrl::Register,
        JSTabItem::Register,
        JSPanel::Register,
        JSTitleBar::Register,
        JSStatusBarCtrl::Register,
        JSCheckBox::Register,
        JSGroup::Register,
        JSWebWnd::Register,
        JSEditSpin::Register,
        JSIniFile::Register,
        Syslog::Register,
        JSRegister::Register,
        JSHyperLink::Register,
        JSListCtrl_ImageView::Register,
        JSGif::Register,
    };
    // The returned prototypes are not kept, and a null one does not stop the loop, so later
    // classes are still registered.
    for (Register r : order) r(js);
}
