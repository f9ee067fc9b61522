/*
 * Checks how a box widget sizes itself from its children and where it puts them. The layout tests
 * link widgets with build, let preCreateControl settle sizes from the children upwards, and then
 * trigger placement through CreateControl or through the parent's CalculateLayout. The order
 * matters: children are linked and prepared before their box, and a box needs its own left and top
 * before it places anything, because children get window coordinates, not box-relative ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "layout/CZyBox.h"
#include "xul/CZyBoxLayout.h"
#include "xul/CZyWidget.h"

namespace {

using Attributes = std::vector<std::pair<const char*, const char*>>;

// Builds the way the element builders do: parent link, child list, attributes,
// and preparation (children of a box before the box itself).
template <typename W>
W* build(CZyWidget* parent, W* widget, Attributes attributes)
{
    widget->parent = parent;
    if (parent)
        parent->AddChild(widget);
    for (const auto& [key, value] : attributes)
        widget->Put(key, value);
    return widget;
}

// Prepares the child at once, so that its size is already known when the box adds up its children
// in its own preCreateControl.
CZyWidget* preparedChild(CZyWidget* box, Attributes attributes)
{
    CZyWidget* child = build(box, new CZyWidget, attributes);
    child->preCreateControl();
    return child;
}

}  // namespace

TEST(CZyBox, SizeComesFromTheChildrenUnlessTheBoxGivesIt)
{
    enum { Horizontal = 1, Vertical = 2 };
    struct Case {
        const char* name;
        int orientation;
        Attributes own;
        std::vector<Attributes> children;
        int width;
        int height;
    };
    // Children along the box are 2 pixels apart; across it the widest one counts.
    const Case cases[] = {
        {"vertical", Vertical, {}, {{{"width", "80"}, {"height", "20"}}, {{"width", "60"}, {"height", "20"}}}, 80, 42},
        {"horizontal", Horizontal, {}, {{{"width", "30"}, {"height", "10"}}, {{"width", "40"}, {"height", "25"}}}, 72, 25},
        {"vertical with sizes", Vertical, {{"width", "50"}, {"height", "33"}}, {{{"width", "80"}, {"height", "20"}}}, 50, 33},
        {"empty horizontal", Horizontal, {}, {}, 10, 10},
        {"empty vertical", Vertical, {}, {}, 10, 10},
    };
    for (const Case& c : cases) {
        CZyBox box(c.orientation);
        build<CZyWidget>(nullptr, &box, c.own);
        for (const Attributes& child : c.children)
            preparedChild(&box, child);
        box.preCreateControl();
        // "vertical" is 20 + 2 + 20 = 42 high and as wide as the larger of 80 and 60; "horizontal"
        // is 30 + 2 + 40 = 72 wide and 25 high. With no children and no sizes the result is 10 by
        // 10.
        EXPECT_EQ(box.width, c.width) << c.name;
        EXPECT_EQ(box.height, c.height) << c.name;
        ASSERT_NE(box.getLayout(), nullptr) << c.name;
        EXPECT_FALSE(box.getLayout()->outerMargins) << c.name;
    }
}

TEST(CZyBox, StretchedSpacerTakesTheRemainingHeightInWindowCoordinates)
{
    CZyBox vbox(2);
    build<CZyWidget>(nullptr, &vbox, {{"width", "50"}, {"height", "100"}});
    CZyWidget* button = preparedChild(&vbox, {{"height", "20"}});
    CZyBox* spacer = build(&vbox, new CZyBox(1), {{"align", "stretch"}});
    spacer->preCreateControl();
    vbox.preCreateControl();
    // Its window placed the box here.
    vbox.left = 10;
    vbox.top = 30;
    vbox.CreateControl();
    EXPECT_EQ(button->left, 10);
    EXPECT_EQ(button->top, 30);
    EXPECT_EQ(button->width, 50);
    EXPECT_EQ(spacer->left, 10);
    // The box's top 30, the button's 20 and the gap of 2.
    EXPECT_EQ(spacer->top, 52);
    EXPECT_EQ(spacer->width, 50);
    // 100 - 20: the gap moves the spacer down but is not taken off its height, so it ends at 132
    // where the box ends at 130.
    EXPECT_EQ(spacer->height, 80);
}

TEST(CZyBox, LayoutAttributeKeepsAttributeSizesAndPlacesNothing)
{
    CZyBox vbox(2);
    build<CZyWidget>(nullptr, &vbox, {{"layout", "NULL"}, {"height", "30"}});
    CZyWidget* child = preparedChild(&vbox, {{"left", "7"}, {"top", "8"}, {"height", "20"}});
    vbox.preCreateControl();
    EXPECT_EQ(vbox.getLayout(), nullptr);
    // With no layout object the child counts for nothing: the width is the 10 of an empty box, and
    // the height is the attribute's 30, not the child's 20.
    EXPECT_EQ(vbox.width, 10);
    EXPECT_EQ(vbox.height, 30);
    vbox.CreateControl();
    EXPECT_EQ(child->left, 7);
    EXPECT_EQ(child->top, 8);
}

TEST(CZyBox, WindowAndDrawingTargetsComeFromTheParent)
{
    // The getters ask the parent. A box without one gives null even though its own fields are set.
    // The pointer values here are just marks to compare.
    CZyBox orphan;
    orphan.backDC = reinterpret_cast<void*>(0x99);
    orphan.invalidateRgn = reinterpret_cast<void*>(0x98);
    EXPECT_EQ(orphan.getwindow(), nullptr);
    EXPECT_EQ(orphan.getBackDC(), nullptr);
    EXPECT_EQ(orphan.getInvalidateRgn(), nullptr);

    CZyWidget window;
    window.backDC = reinterpret_cast<void*>(0x10);
    window.invalidateRgn = reinterpret_cast<void*>(0x20);
    CZyBox* outer = build(&window, new CZyBox(2), {});
    CZyBox* inner = build(outer, new CZyBox(1), {});
    // Neither box had a target set, so the value has to climb two levels, from inner through outer
    // to the window.
    EXPECT_EQ(inner->getBackDC(), reinterpret_cast<void*>(0x10));
    EXPECT_EQ(inner->getInvalidateRgn(), reinterpret_cast<void*>(0x20));
    EXPECT_EQ(inner->getwindow(), window.getwindow());
}

TEST(CZyBox, RecalculationResetsTheBoxToItsAssignedSize)
{
    CZyWidget window;
    window.curWidth = 200;
    window.curHeight = 100;
    window.setLayout(new CZyBoxLayout(2, 2, 2));
    CZyBox* vbox = build(&window, new CZyBox(2), {{"align", "stretch"}});
    CZyWidget* footer = preparedChild(vbox, {{"align", "bottom"}, {"height", "10"}});
    vbox->preCreateControl();

    window.CalculateLayout();
    // The window's layout keeps 2 pixels free on each side, so 200 by 100 leaves 196 by 96.
    EXPECT_EQ(vbox->left, 2);
    EXPECT_EQ(vbox->top, 2);
    EXPECT_EQ(vbox->width, 196);
    EXPECT_EQ(vbox->height, 96);
    EXPECT_EQ(vbox->curHeight, 96);
    // 96 - 10 remain; the footer follows them and a gap, offset by the box.
    EXPECT_EQ(footer->left, 2);
    EXPECT_EQ(footer->top, 2 + 2 + 86);
    EXPECT_EQ(footer->width, 196);

    // A second pass has to start from the window's new size: 200 - 4 = 196 for the box, and 196 -
    // 10 = 186 above the footer. Anything kept from the first pass would show up in these numbers.
    window.curHeight = 200;
    window.CalculateLayout();
    EXPECT_EQ(vbox->height, 196);
    EXPECT_EQ(footer->top, 2 + 2 + 186);
}
