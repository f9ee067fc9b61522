/*
 * Checks the arithmetic of CZyBoxLayout: a test gives an owner widget some children, calls Arrange
 * or a size getter and compares exact numbers. Orientation 2 stacks the children downwards and 1
 * sets them side by side. Start children come first, stretched ones get the remaining space, end
 * ones follow it, and centred ones ignore their siblings. The expected values pin down the
 * layout's behaviour to the pixel, overshoot and integer wrapping included, so a change in the
 * order of its sums shows up here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "xul/CZyBoxLayout.h"
#include "xul/CZyWidget.h"

namespace {

struct Rect {
    int left, top, width, height;
    bool operator==(const Rect&) const = default;
};

// gtest prints a Rect through this in failure messages. It finds it by argument-dependent lookup,
// so it has to stay in Rect's namespace.
std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

Rect rectOf(const CZyWidget* w) { return {w->left, w->top, w->width, w->height}; }

// An owner with a box layout and children made by hand, as the preparation
// would leave them: sizes, alignment modes, and explicit size properties.
class BoxLayoutTest : public testing::Test {
protected:
    void SetUp() override { makeOwner(2, 200, 100); }

    // Replaces the layout but keeps the owner's children. Flags such as outerMargins return to
    // what the constructor sets, and a layout pointer saved earlier no longer refers to the
    // current one.
    void makeOwner(int orient, int w, int h, int hMargin = 2, int vMargin = 2)
    {
        owner.orient = orient;
        owner.curWidth = w;
        owner.curHeight = h;
        layout = new CZyBoxLayout(orient, hMargin, vMargin);
        owner.setLayout(layout);
    }

    // Sets the size fields without the properties, so the layout sees no explicit size and is free
    // to overwrite the extent across its direction.
    CZyWidget* child(int alignMode, int width = 0, int height = 0)
    {
        auto* c = new CZyWidget;
        c->alignMode = alignMode;
        c->width = width;
        c->height = height;
        c->parent = &owner;
        owner.AddChild(c);
        return c;
    }

    // A child whose size was given by a "width"/"height" property.
    CZyWidget* sized(int alignMode, int width, int height)
    {
        CZyWidget* c = child(alignMode, width, height);
        c->Put("width", std::to_string(width));
        c->Put("height", std::to_string(height));
        return c;
    }

    CZyWidget owner;
    CZyBoxLayout* layout = nullptr;
};

// Tests store these numbers directly in alignMode, so they must match the ones the layout uses.
enum { kNone = 0, kStart = 1, kEnd = 2, kCentre = 3, kStretch = 4 };

}  // namespace

// The remaining space is 100 - 40 - 2 * 2 = 56, with the gaps between children not taken off. The
// tops are 2, then 2 + 20 + 2 = 24, then 24 + 56 + 2 = 82, and the width is 200 - 2 * 2 = 196.
TEST_F(BoxLayoutTest, WorkedExampleLeavesGapsOutOfTheRemainingSpace)
{
    CZyWidget* a = child(kStart, 0, 20);
    CZyWidget* s = child(kStretch);
    CZyWidget* b = child(kEnd, 0, 20);
    layout->Arrange();
    EXPECT_EQ(rectOf(a), (Rect{2, 2, 196, 20}));
    EXPECT_EQ(rectOf(s), (Rect{2, 24, 196, 56}));
    EXPECT_EQ(rectOf(b), (Rect{2, 82, 196, 20}));
    EXPECT_EQ(b->top + b->height, 102);  // past the owner's 100
}

TEST_F(BoxLayoutTest, RemainingSpaceIsSkippedEvenWhenNothingFillsIt)
{
    CZyWidget* a = child(kStart, 0, 20);
    CZyWidget* b = child(kEnd, 0, 20);
    layout->Arrange();
    EXPECT_EQ(a->top, 2);
    // The end child moves past the same 56 and its gap, 24 + 56 + 2, although no stretched child
    // is there.
    EXPECT_EQ(b->top, 82);
}

TEST_F(BoxLayoutTest, StretchedChildrenShareOneRectangle)
{
    CZyWidget* s1 = child(kStretch);
    CZyWidget* s2 = child(kStretch);
    CZyWidget* b = child(kEnd, 0, 10);
    layout->Arrange();
    EXPECT_EQ(rectOf(s1), (Rect{2, 2, 196, 86}));
    EXPECT_EQ(rectOf(s2), rectOf(s1));
    // The space, 100 - 10 - 4 = 86, is passed once however many stretched children share it.
    EXPECT_EQ(b->top, 2 + 2 + 86);
}

TEST_F(BoxLayoutTest, CentredChildIsCentredOnTheFullExtent)
{
    // Unequal margins show which one is used where: the 7 sets left and width, 200 - 14 = 186,
    // while the 9 does not move the centred children. Nor does the start child of 40.
    makeOwner(2, 200, 100, 7, 9);
    child(kStart, 0, 40);
    CZyWidget* even = child(kCentre, 0, 30);
    CZyWidget* odd = child(kCentre, 0, 31);
    layout->Arrange();
    EXPECT_EQ(even->top, 35);
    EXPECT_EQ(odd->top, 35);  // 50 - 15, halves truncated
    EXPECT_EQ(even->left, 7);
    EXPECT_EQ(even->width, 186);
}

TEST_F(BoxLayoutTest, CentringTruncatesTowardZero)
{
    makeOwner(2, 200, -7);
    CZyWidget* c = child(kCentre, 0, 5);
    layout->Arrange();
    // The halves are truncated apart: -7 / 2 is -3 and 5 / 2 is 2, giving -5. Halving the
    // difference, -12 / 2, would give -6.
    EXPECT_EQ(c->top, -3 - 2);
}

TEST_F(BoxLayoutTest, ExplicitWidthIsKeptAndOthersFillTheLine)
{
    CZyWidget* fixedWidth = sized(kStart, 80, 20);
    // Its width of 50 has no property behind it, so it is replaced by the full line.
    CZyWidget* free = child(kStart, 50, 20);
    CZyWidget* centred = sized(kCentre, 60, 10);
    layout->Arrange();
    EXPECT_EQ(fixedWidth->width, 80);
    EXPECT_EQ(free->width, 196);
    EXPECT_EQ(centred->width, 60);
}

// The first two children leave the position at 2, yet the -10 still enters the sum and gives the
// stretched child 86 instead of 76.
TEST_F(BoxLayoutTest, NonPositiveSizesTakeNoRoomButCountInTheFixedSum)
{
    CZyWidget* zero = child(kStart, 0, 0);
    CZyWidget* negative = child(kStart, 0, -10);
    CZyWidget* a = child(kStart, 0, 20);
    CZyWidget* s = child(kStretch);
    layout->Arrange();
    EXPECT_EQ(zero->top, 2);
    EXPECT_EQ(negative->top, 2);
    EXPECT_EQ(a->top, 2);
    // fixed = 0 - 10 + 20 = 10, so rem = 100 - 10 - 4
    EXPECT_EQ(rectOf(s), (Rect{2, 24, 196, 86}));
}

TEST_F(BoxLayoutTest, ZeroExtentPlacesNothing)
{
    makeOwner(2, 200, 0);
    // Without outer margins the owner's offset would normally move the child from 5 to 15. With no
    // extent along the layout's direction, even that is skipped.
    layout->outerMargins = false;
    owner.left = 10;
    CZyWidget* a = child(kStart, 33, 20);
    a->left = 5;
    a->top = 6;
    layout->Arrange();
    EXPECT_EQ(rectOf(a), (Rect{5, 6, 33, 20}));

    makeOwner(1, 0, 100);
    layout->Arrange();
    EXPECT_EQ(rectOf(a), (Rect{5, 6, 33, 20}));
}

TEST_F(BoxLayoutTest, HorizontalOwnerMirrorsTheVerticalRules)
{
    makeOwner(1, 100, 200);
    CZyWidget* a = child(kStart, 20, 0);
    CZyWidget* s = child(kStretch);
    CZyWidget* b = child(kEnd, 20, 0);
    CZyWidget* c = child(kCentre, 31, 0);
    CZyWidget* tall = sized(kStart, 0, 50);
    layout->Arrange();
    EXPECT_EQ(rectOf(a), (Rect{2, 2, 20, 196}));
    // The centred child's 31 is not part of the fixed sum, so the remaining width is 100 - 40 - 4
    // = 56, as in the vertical example.
    EXPECT_EQ(rectOf(s), (Rect{24, 2, 56, 196}));
    EXPECT_EQ(rectOf(b), (Rect{82, 2, 20, 196}));
    EXPECT_EQ(rectOf(c), (Rect{35, 2, 31, 196}));
    EXPECT_EQ(rectOf(tall), (Rect{24, 2, 0, 50}));  // zero width: no room, height kept
}

TEST_F(BoxLayoutTest, DirectionFollowsTheOwnerAtEachArrange)
{
    CZyWidget* a = child(kStart, 20, 20);
    CZyWidget* b = child(kStart, 20, 20);
    layout->Arrange();
    EXPECT_EQ(b->top, 24);
    owner.orient = 1;
    // The first Arrange stretched both widths to 196. They have to be set back, or b would start
    // at 2 + 196 + 2 instead of 24.
    a->width = b->width = 20;
    layout->Arrange();
    EXPECT_EQ(b->left, 24);
    EXPECT_EQ(b->top, 2);
    EXPECT_EQ(b->height, 96);
}

TEST_F(BoxLayoutTest, WithoutOuterMarginsChildrenLandInTheOwnersCoordinates)
{
    layout->outerMargins = false;
    owner.left = 10;
    owner.top = 30;
    owner.curWidth = 50;
    CZyWidget* a = child(kStart, 0, 20);
    CZyWidget* b = child(kStart, 0, 20);
    CZyWidget* c = child(kCentre, 0, 10);
    CZyWidget* unplaced = child(kNone, 0, 10);
    unplaced->left = 1;
    unplaced->top = 2;
    layout->Arrange();
    // Positions start at 0 and the owner's left and top are added at the end: the second child is
    // at 20 + 2 + 30 = 52, and the width is the owner's full 50.
    EXPECT_EQ(rectOf(a), (Rect{10, 30, 50, 20}));
    EXPECT_EQ(rectOf(b), (Rect{10, 52, 50, 20}));
    EXPECT_EQ(c->top, 30 + 45);
    // Unplaced children are not positioned, but the offset still applies to them.
    EXPECT_EQ(unplaced->left, 11);
    EXPECT_EQ(unplaced->top, 32);
}

TEST_F(BoxLayoutTest, OtherOrientationsOnlyApplyTheOwnerOffset)
{
    owner.orient = 3;
    layout->outerMargins = false;
    owner.left = 10;
    owner.top = 30;
    CZyWidget* a = child(kStart, 5, 5);
    layout->Arrange();
    EXPECT_EQ(rectOf(a), (Rect{10, 30, 5, 5}));
}

TEST_F(BoxLayoutTest, MaxChildSizesIgnoreNegativeOnes)
{
    EXPECT_EQ(layout->GetMaxChildWidth(), 0);
    EXPECT_EQ(layout->GetMaxChildHeight(), 0);
    child(kStart, -5, -7);
    EXPECT_EQ(layout->GetMaxChildWidth(), 0);
    EXPECT_EQ(layout->GetMaxChildHeight(), 0);
    // The two maxima may come from different children, here 80 from the first and 30 from the
    // second, and an unplaced child counts too.
    child(kNone, 80, 20);
    child(kCentre, 60, 30);
    EXPECT_EQ(layout->GetMaxChildWidth(), 80);
    EXPECT_EQ(layout->GetMaxChildHeight(), 30);
}

TEST_F(BoxLayoutTest, PreferredHeightCountsStartAndEndChildrenWithGaps)
{
    owner.curHeight = 0;
    EXPECT_EQ(layout->GetPreferredHeight(), 0);  // no children
    child(kStart, 0, 20);
    child(kEnd, 0, 20);
    // Stretched and centred children add nothing, however large: the total is 20 + 20 plus three
    // margins of 2.
    child(kStretch, 0, 500);
    child(kCentre, 0, 500);
    EXPECT_EQ(layout->GetPreferredHeight(), 46);  // 2 gaps + outer + 40
    owner.curHeight = 100;
    EXPECT_EQ(layout->GetPreferredHeight(), 48);  // room left: one more margin
    owner.curHeight = 0;
    layout->outerMargins = false;
    EXPECT_EQ(layout->GetPreferredHeight(), 42);
    // An explicit height on the owner overrides the sum, whatever the children need.
    owner.Put("height", "77");
    owner.height = 77;
    EXPECT_EQ(layout->GetPreferredHeight(), 77);
}

TEST_F(BoxLayoutTest, PreferredSizeIsNeverNegative)
{
    layout->outerMargins = false;
    owner.curHeight = 0;
    child(kStart, 0, -5);
    // t = -5; 0 - 2 + 5 > 0 adds 2; no outer margins takes 4: -7, reported as 0.
    EXPECT_EQ(layout->GetPreferredHeight(), 0);
}

TEST_F(BoxLayoutTest, PreferredWidthUsesTheHorizontalMargin)
{
    // With margins of 5 and 1, using the wrong one would show at once: 70 + 3 * 1 = 73 instead of
    // 85.
    makeOwner(1, 0, 0, 5, 1);
    child(kStart, 30, 0);
    child(kEnd, 40, 0);
    child(kStart, 0, 0);  // takes no room and no gap
    EXPECT_EQ(layout->GetPreferredWidth(), 2 * 5 + 5 + 70);
    layout->outerMargins = false;
    EXPECT_EQ(layout->GetPreferredWidth(), 2 * 5 + 5 + 70 - 10);
    // 200 leaves room beyond the 85 and a margin, so one more 5 is added before the outer 10 is
    // taken off.
    owner.curWidth = 200;
    EXPECT_EQ(layout->GetPreferredWidth(), 2 * 5 + 5 + 70 + 5 - 10);
}

// Attribute sizes and margins are not bounded; the sanitizer build catches any
// sum that overflows instead of wrapping as the 32-bit ints it models.
TEST_F(BoxLayoutTest, HugeSizesAndMarginsWrapAsIntsInsteadOfOverflowing)
{
    CZyWidget* a = child(kStart, 0, INT_MAX);
    CZyWidget* b = child(kStart, 0, INT_MAX);
    layout->Arrange();
    EXPECT_EQ(a->top, 2);
    EXPECT_EQ(b->top, INT_MIN + 3);  // 2 + 2 + INT_MAX
    // Three margins bring the -2 to 4, and as 100 - 2 - 4 is above 0, one more margin makes 6.
    EXPECT_EQ(layout->GetPreferredHeight(), 6);  // the heights' sum wraps to -2

    // Deletes a and b, so neither pointer may be used from here on.
    owner.DeleteAllChildren();
    makeOwner(1, 200, 100, INT_MAX, INT_MAX);
    CZyWidget* c = child(kStart, 10, 0);
    layout->Arrange();
    EXPECT_EQ(c->left, INT_MAX);
    EXPECT_EQ(c->height, 102);  // 100 - 2 * INT_MAX
    // 10 + 2 * INT_MAX wraps to 8, and 200 - INT_MAX - 8 is below 0, so no further margin is
    // added.
    EXPECT_EQ(layout->GetPreferredWidth(), 8);

    CZyWidget* d = child(kStart, 10, 0);
    owner.left = -10;
    layout->outerMargins = false;
    layout->Arrange();
    EXPECT_EQ(c->left, -10);
    EXPECT_EQ(d->left, INT_MAX);  // INT_MAX + 10 wraps, and taking the owner's 10 wraps back
}
