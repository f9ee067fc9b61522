#include "controls/CZyGroup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "controls/CZyCheckBox.h"
#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "xul/CZySingleXul.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;

// A group of one check box and three radios under a framed title, with
// the given attributes on the second radio.
std::string Document(const char* secondRadio)
{
    return std::string("<?xml version=\"1.0\"?>\n"
                       "<window id=\"w\" layout=\"none\" left=\"100\" top=\"100\" width=\"300\" height=\"200\" "
                       "round=\"false\">\n"
                       "<group id=\"g\" left=\"10\" top=\"10\" width=\"200\" height=\"150\" style=\"frame\" "
                       "label=\"Pick\" title-height=\"20\" onchange=\"onPick\">\n"
                       "  <checkbox id=\"c\" left=\"5\" top=\"0\" width=\"80\" onclick=\"onBox\"/>\n"
                       "  <radio id=\"r1\" left=\"5\" top=\"30\" width=\"80\" onclick=\"onRadio\"/>\n"
                       "  <radio id=\"r2\" left=\"5\" top=\"60\" width=\"80\" onclick=\"onRadio\" ") +
           secondRadio +
           "/>\n"
           "  <radio id=\"r3\" left=\"5\" top=\"90\" width=\"80\" onclick=\"onRadio\"/>\n"
           "</group>\n</window>\n";
}

class GroupOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Eval("var calls = [];"
             "function onPick(a) { calls.push('pick:' + a.length + ':' + a[0] + ':' + a[1] + ':' + a[2]); }"
             "function onBox(a) { calls.push('box:' + a[2]); }"
             "function onRadio(a) { calls.push('radio'); }");
    }
    void TearDown() override
    {
        holder.DeleteAllChildren();
        headless::Pump();
    }

    // Loads the document, makes its windows and objects (the window as "w") and shows it.
    void Open(const char* secondRadio = "")
    {
        const std::string path = Scratch() + "/group.xul";
        std::ofstream(path) << Document(secondRadio);
        xul = CZySingleXul::LoadXul(path, &holder);
        ASSERT_NE(xul, nullptr);
        window = dynamic_cast<CZyWindow*>(xul->GetChild(0));
        ASSERT_NE(window, nullptr);
        group = dynamic_cast<CZyGroup*>(xul->GetNode("g"));
        ASSERT_NE(group, nullptr);
        window->CreateControl();
        window->CreateScriptObject();
        window->LoadSkin(true, true);
        window->ShowModalLess();
        headless::Pump();
    }
    CZyCheckBox* Box(const char* name) { return dynamic_cast<CZyCheckBox*>(xul->GetNode(name)); }
    // The check states of c, r1, r2, r3 as four digits.
    std::string States()
    {
        std::string s;
        for (const char* name : {"c", "r1", "r2", "r3"})
            s += Box(name)->GetCheckState() ? '1' : '0';
        return s;
    }
    void ClickOn(const char* name)
    {
        CRect r;
        Box(name)->GetWindowRect(&r);
        headless::Click(r.left + 4, r.top + 4);
    }

    CZyWidget holder;
    CZySingleXul* xul = nullptr;
    CZyWindow* window = nullptr;
    CZyGroup* group = nullptr;
};

TEST_F(GroupOnWindow, RadioClickSelectsOnlyItAndCallsTheGroupWithItsIndex)
{
    Open();
    EXPECT_EQ(States(), "0100") << "without a checked radio the first one is on";
    // The children sit below the title.
    CRect r;
    Box("c")->GetWindowRect(&r);
    group->ScreenToClient(&r);
    EXPECT_GE(r.top, 20);

    ClickOn("r3");
    EXPECT_EQ(States(), "0001");
    EXPECT_EQ(Eval("calls.join(',')"), "pick:3:3:null:3");
    // Clicking the radio that is on keeps it on and reports it again.
    ClickOn("r3");
    EXPECT_EQ(States(), "0001");

    // A check-box child is an ordinary check box: the radios stay.
    Eval("calls = []");
    ClickOn("c");
    EXPECT_EQ(States(), "1001");
    ClickOn("c");
    EXPECT_EQ(States(), "0001");
    EXPECT_EQ(Eval("calls.join(',')"), "box:1,box:0");
}

TEST_F(GroupOnWindow, ACheckedRadioSurvivesCreation)
{
    Open("checked=\"true\"");
    EXPECT_EQ(States(), "0010");
    EXPECT_EQ(Eval("w.g.GetCheck()"), "2");

    // Unskinned, radios are the system's radio buttons and keep their state.
    window->LoadSkin(false, false);
    headless::Pump();
    EXPECT_EQ(Box("c")->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_CHECKBOX));
    for (const char* name : {"r1", "r2", "r3"})
        EXPECT_EQ(Box(name)->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_RADIOBUTTON)) << name;
    EXPECT_EQ(Box("r2")->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Box("r1")->GetCheck(), BST_UNCHECKED);
}

TEST_F(GroupOnWindow, SetCheckSelectsRadiosOnlyAndGetCheckReportsTheFirstOn)
{
    Open("checked=\"true\"");
    struct Case {
        const char* call;
        const char* states;
        const char* getCheck;
    } cases[] = {
        {"w.g.SetCheck(3)", "0001", "3"},
        {"w.g.SetCheck(4)", "0001", "3"},   // the number of children
        {"w.g.SetCheck(0)", "0001", "3"},   // a check box
        {"w.g.c.SetCheck(true)", "1001", "3"},
        {"w.g.SetCheck(1)", "1100", "1"},   // the check box keeps its state
        {"w.g.SetCheck()", "1100", "1"},
        {"w.g.SetCheck(2, 3)", "1100", "1"},
        {"w.g.SetCheck('none')", "1100", "1"},
        {"w.g.SetCheck(-1)", "1000", "undefined"},
        {"w.g.SetCheck(2)", "1010", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Eval(c.call);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(Eval("String(w.g.GetCheck())"), c.getCheck);
    }
    EXPECT_EQ(Eval("calls.length"), "0") << "selection by script calls nothing";

    // A group made by a script has no window: its methods do nothing.
    EXPECT_EQ(Eval("var made = new JSGroup(); made.SetCheck(0); typeof made.GetCheck()"), "undefined");
}

TEST_F(GroupOnWindow, AChangeHandlerMayDeleteTheGroup)
{
    Open();
    DefineDropFirstChild(*window);
    group->Put("onchange", "dropFirstChild");
    const HWND radio = Box("r2")->GetSafeHwnd();
    ClickOn("r2");
    headless::Pump();
    EXPECT_FALSE(::IsWindow(radio));
    EXPECT_EQ(window->GetChildCount(), 0);
}

}  // namespace
