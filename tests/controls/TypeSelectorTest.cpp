/*
 * Builds one widget of each listed class by its constructor alone and checks two fields that style
 * and language lookup start from. A table pairs each class with a factory and the selector it
 * should carry, and one loop runs over the table. Neither attributes nor preCreateControl are
 * involved, so the values must already be set when the constructor returns. A new control class
 * needs its own row here to be covered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
#include "controls/CZyWebWndItem.h"
#include "window/CZyPanel.h"
#include "window/CZyTitleBar.h"
#include "window/CZyWindow.h"

namespace {

// Returning the base pointer gives each instantiation the same signature, so they all fit the one
// function type in Case.
template <class T>
std::unique_ptr<CZyWidget> Make()
{
    return std::make_unique<T>();
}

struct Case {
    const char* className;
    std::function<std::unique_ptr<CZyWidget>()> make;
    // Not derivable from the class name: CZySlideCtrl uses "slider" and CZyStatusBarCtrl uses
    // "status". An empty string means the class has no type selector.
    const char* selector;
};

TEST(TypeSelectorTest, EachClassSetsItsSelectorAndOthersStartEmpty)
{
    const Case cases[] = {
        {"CZyWindow", Make<CZyWindow>, "window"},
        {"CZyButton", Make<CZyButton>, "button"},
        {"CZyCheckBox", Make<CZyCheckBox>, "checkbox"},
        {"CZyCombobox", Make<CZyCombobox>, "combobox"},
        {"CZyEdit", Make<CZyEdit>, "edit"},
        {"CZyEditSpin", Make<CZyEditSpin>, "editspin"},
        {"CZyListCtrl", Make<CZyListCtrl>, "listctrl"},
        {"CZyListCtrl_ImageView", Make<CZyListCtrl_ImageView>, "imageview"},
        {"CZyMenu", Make<CZyMenu>, "menu"},
        {"CZyMenuBar", Make<CZyMenuBar>, "menubar"},
        {"CZyTabCtrl", Make<CZyTabCtrl>, "tabctrl"},
        {"CZyTabItem", Make<CZyTabItem>, "tabitem"},
        {"CZyProgress", Make<CZyProgress>, "progress"},
        {"CZySlideCtrl", Make<CZySlideCtrl>, "slider"},
        {"CZyStatic", Make<CZyStatic>, "static"},
        {"CZyGroup", Make<CZyGroup>, "group"},
        {"CZyStatusBarCtrl", Make<CZyStatusBarCtrl>, "status"},
        {"CZyWebWnd", Make<CZyWebWnd>, "webwnd"},
        {"CZyPanel", Make<CZyPanel>, "panel"},
        {"CZyTitleBar", Make<CZyTitleBar>, "titlebar"},
        {"CZyHyperLink", Make<CZyHyperLink>, ""},
        {"CZyGif", Make<CZyGif>, ""},
        {"CZyMenuItem", Make<CZyMenuItem>, ""},
        {"CZyListCol", Make<CZyListCol>, ""},
        {"CZyWebWndItem", Make<CZyWebWndItem>, ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZyWidget> widget = c.make();
        EXPECT_EQ(widget->styleSelector, c.selector) << c.className;
        // The name is wrapped in std::string so that == compares characters and not pointers. Only
        // the window starts with "_".
        EXPECT_EQ(widget->languagePrefix, std::string(c.className) == "CZyWindow" ? "_" : "") << c.className;
    }
}

}  // namespace
