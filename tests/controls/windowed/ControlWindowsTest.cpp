// Every windowed control of a document makes its native window: of its
// class, with its styles, where the layout put it, gone with the widget.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "controls/windowed/ControlHost.h"
#include "platform/controls/ListViewDefs.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "xul/CZySingleXul.h"

namespace {

using namespace controltest;

// One row of the table: the markup that makes a control, and what its native window must then
// report. Both styles are compared whole, not by mask, so an extra bit fails a row just as a
// missing one does.
struct Kind {
    const char* element;
    const char* attributes;  // beyond id and geometry
    const char* windowClass;
    DWORD style;
    DWORD exStyle;
    UINT controlId;  // 0: the widget's own id
    // Defaults to false so that a row may leave it out; such a row needs the exact rectangle.
    bool fitted = false;  // the window is fitted inside the laid-out rectangle
};

// A row's index gives its widget id and its place, so an element may appear several times with
// different attributes. The last of the 23 rows ends at 5 + 30 * 22 + 24 = 689, inside the
// window's height of 800; added rows must still fit.
const Kind kKinds[] = {
    {"checkbox", "", "Button", 0x50000000, 0, 0},
    {"combobox", "", "AfxWnd", 0x50000003, 0, 0},
    {"combobox", "style=\"flat|simple\"", "AfxWnd", 0x50000002, 0, 0},
    {"edit", "", "Edit", 0x50010080, WS_EX_STATICEDGE, 0},
    {"edit", "border=\"false\"", "Edit", 0x50010080, 0, 0},
    {"edit", "image=\"field.png\"", "Edit", 0x50010080, WS_EX_STATICEDGE, 0},
    {"editspin", "", "AfxWnd", 0x50000009, 0, 0},
    {"gif", "", "Static", 0x54000000, 0, 0},
    {"link", "text=\"home\"", "Static", 0x50000100, 0, 0, true},
    {"static", "", "Static", 0x54000000, 0, 0},
    {"static", "border=\"true\"", "Static", 0x54000000, WS_EX_CLIENTEDGE, 0},
    {"listctrl", "", "SysListView32", 0x52030009, WS_EX_ACCEPTFILES, 0},
    {"listctrl", "border=\"true\"", "SysListView32", 0x52030009, WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, 0},
    {"imageview", "", WC_LISTVIEW, 0x5402000C, 0, 0},
    {"imageview", "style=\"list\" border=\"true\"", WC_LISTVIEW, 0x5402000F, WS_EX_CLIENTEDGE, 0},
    {"menubar", "", "ToolbarWindow32", 0x50000844, 0, 0},
    {"progress", "", "msctls_progress32", 0x54000001, 0, 0},
    {"progress", "style=\"vertical\"", "msctls_progress32", 0x54000005, 0, 0},
    {"slider", "", "msctls_trackbar32", 0x50000021, WS_EX_STATICEDGE, 0},
    {"slider", "arrange=\"VERT\"", "msctls_trackbar32", 0x50000023, WS_EX_STATICEDGE, 0},
    {"status", "", "msctls_statusbar32", 0x52000000, 0, 0xE801},
    {"tabctrl", "", "SysTabControl32", 0x56008408, 0, 0},
    {"webwnd", "", "AfxWnd", 0x50000000, 0, 0},
};

std::string ClassOf(HWND hwnd)
{
    // Starts out empty, so the result is a proper string even if the call writes nothing.
    char name[64] = "";
    ::GetClassName(hwnd, name, sizeof name);
    return name;
}

TEST(ControlWindows, EachKindMakesItsNativeWindowAtItsPlaceAndLosesItWithTheWidget)
{
    // One control a row, 30 pixels apart, in a window that does not move them.
    std::string text = "<?xml version=\"1.0\"?>\n<window id=\"w\" layout=\"none\" width=\"400\" height=\"800\">\n";
    // Row 2, for example, becomes id "c2" at top 65 and ends at 89, which leaves 6 pixels before
    // row 3 at 95.
    for (size_t i = 0; i < std::size(kKinds); ++i)
        text += "<" + std::string(kKinds[i].element) + " id=\"c" + std::to_string(i) + "\" left=\"7\" top=\"" +
                std::to_string(5 + 30 * i) + "\" width=\"120\" height=\"24\" " + kKinds[i].attributes + "/>\n";
    text += "</window>\n";
    const std::string path = Scratch() + "/kinds.xul";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadXul reads it.
    std::ofstream(path) << text;

    CZyWidget holder;
    CZySingleXul* xul = CZySingleXul::LoadXul(path, &holder);
    ASSERT_NE(xul, nullptr);
    ASSERT_EQ(xul->GetChildCount(), 1);
    auto* window = dynamic_cast<CZyWindow*>(xul->GetChild(0));
    ASSERT_NE(window, nullptr);
    window->CreateControl();
    ASSERT_TRUE(::IsWindow(window->GetSafeHwnd()));
    // The loops below look widgets up by row index, so a row that made no widget must stop the
    // test here.
    ASSERT_EQ(window->GetChildCount(), static_cast<int>(std::size(kKinds)));

    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const Kind& k = kKinds[i];
        // The attributes are part of the trace because the element name alone does not tell
        // repeated kinds apart.
        SCOPED_TRACE(std::string(k.element) + " " + k.attributes);
        CZyWidget* widget = xul->GetNode("c" + std::to_string(i));
        ASSERT_NE(widget, nullptr);
        auto* native = static_cast<CWnd*>(widget->getwindow());
        ASSERT_NE(native, nullptr);
        const HWND hwnd = native->GetSafeHwnd();
        ASSERT_TRUE(::IsWindow(hwnd));
        // The window's messages reach the control object itself.
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), native);
        EXPECT_EQ(::GetParent(hwnd), window->GetSafeHwnd());
        EXPECT_EQ(ClassOf(hwnd), k.windowClass);
        EXPECT_EQ(native->GetStyle(), k.style);
        EXPECT_EQ(native->GetExStyle(), k.exStyle);
        EXPECT_EQ(static_cast<UINT>(native->GetDlgCtrlID()), k.controlId ? k.controlId : widget->getID());
        // GetWindowRect answers in screen coordinates; they are converted to the window's client
        // coordinates, in which "left" and "top" are given.
        CRect r;
        native->GetWindowRect(&r);
        window->ScreenToClient(&r);
        const int top = static_cast<int>(5 + 30 * i);
        const CRect laidOut(7, top, 127, top + 24);
        if (k.fitted) {
            CRect inside;
            EXPECT_FALSE(r.IsRectEmpty());
            // The intersection equals r only when r lies wholly inside. In row 8, laid out as
            // (7,245,127,269), a right edge of 130 would be cut to 127 and the comparison would
            // fail.
            EXPECT_TRUE(inside.IntersectRect(r, laidOut) && inside == r);
        } else {
            EXPECT_EQ(r, laidOut);
        }
    }

    // Each window goes with its widget; the later ones stay.
    std::vector<HWND> handles;
    // The handles are collected first, because a deleted widget can no longer be asked for its
    // window.
    for (size_t i = 0; i < std::size(kKinds); ++i)
        handles.push_back(static_cast<CWnd*>(xul->GetNode("c" + std::to_string(i))->getwindow())->GetSafeHwnd());
    for (size_t i = 0; i < handles.size(); ++i) {
        window->DeleteChild("c" + std::to_string(i));
        EXPECT_FALSE(::IsWindow(handles[i])) << kKinds[i].element;
        // The last row has no later neighbour to look at.
        if (i + 1 < handles.size()) {
            EXPECT_TRUE(::IsWindow(handles[i + 1])) << kKinds[i + 1].element;
        }
    }
    // The window itself is still there after its controls are gone; xul and window must not be
    // used past this point.
    holder.DeleteAllChildren();
    sarvo::headless::Pump();
}

}  // namespace
