/*
 * Checks the data behind a list control without a window: single cells and the table of rows. A
 * prepared CZyListCol decides how SetValue turns a string into a cell's kind, text and number, and
 * Value reads it back. Picture paths depend on the global g_Setting, which the fixture replaces
 * for each test. The row tests then cover insertion, erasing and moving, comparing row orders as
 * short strings of names.
 */
#include "controls/ZyListRows.h"

#include <gtest/gtest.h>

#include "controls/CZyListCol.h"
#include "controls/PrepareWidget.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"

namespace {

class ZyListRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous settings are put back in TearDown, so code outside these tests never sees
        // the temporary object.
        saved = g_Setting;
        g_Setting = new CZySetting();
        // Relative picture names are resolved against this directory: "pics/a.png" becomes
        // "/app/pics/a.png".
        g_Setting->exeDir = "/app";
    }
    void TearDown() override
    {
        delete g_Setting;
        g_Setting = saved;
    }
    CZySetting* saved = nullptr;
};

TEST_F(ZyListRowsTest, EachColumnTypeSetsAndReadsItsCell)
{
    struct Case {
        Attributes column;
        const char* value;
        ZyListCell::Kind kind;
        const char* text;  // "before" when the value leaves it
        const char* read;  // Value()
        int number;
    };
    // Empty items in "list" are dropped, so index 2 of "a,b,,c" is "c". An index outside the list,
    // such as 7, is kept as the number but gives no text, and an empty value falls back to
    // "defindex". Progress values are not limited to 0 to 100, and "-5x" is read up to the first
    // character that is no digit. Paths with a leading slash or a drive letter stay as they are.
    const Case cases[] = {
        {{}, "plain", ZyListCell::kText, "plain", "plain", 0},
        {{{"type", "other"}}, "x", ZyListCell::kText, "x", "x", 0},
        {{{"type", "edit"}}, "typed", ZyListCell::kEdit, "typed", "typed", 0},
        {{{"type", "checkbox"}}, "true", ZyListCell::kCheckBox, "", "true", 1},
        {{{"type", "checkbox"}}, "TRUE", ZyListCell::kCheckBox, "", "false", 0},
        {{{"type", "combobox"}, {"list", "a,b,,c"}}, "2", ZyListCell::kChoice, "c", "c", 2},
        {{{"type", "combobox"}, {"list", "a,b"}, {"defindex", "1"}}, "", ZyListCell::kChoice, "b", "b", 1},
        {{{"type", "combobox"}, {"list", "a,b"}}, "7", ZyListCell::kChoice, "", "", 7},
        {{{"type", "progress"}}, "42", ZyListCell::kProgress, "before", "42", 42},
        {{{"type", "progress"}}, "250", ZyListCell::kProgress, "before", "250", 250},
        {{{"type", "progress"}}, "-5x", ZyListCell::kProgress, "before", "-5", -5},
        {{{"type", "image"}}, "pics/a.png", ZyListCell::kImage, "", "/app/pics/a.png", 0},
        {{{"type", "image"}}, "/abs/b.png", ZyListCell::kImage, "", "/abs/b.png", 0},
        {{{"type", "image"}}, "c:b.png", ZyListCell::kImage, "", "c:b.png", 0},
        {{{"type", "image"}, {"defimage", "none.png"}}, "", ZyListCell::kImage, "", "/app/none.png", 0},
        {{{"type", "image"}}, "", ZyListCell::kImage, "", "", 0},
        {{{"type", "image"}}, "12", ZyListCell::kImage, "", "/app/12", 12},
        {{{"type", "image"}, {"comment", "2"}}, "d.png", ZyListCell::kImage, "/app/d.png", "/app/d.png", 0},
    };
    for (const Case& c : cases) {
        auto column = Prepare<CZyListCol>(c.column);
        ZyListCell cell;
        // A marker that tells a text that was emptied from one that was not touched.
        cell.text = "before";
        cell.SetValue(*column, c.value);
        SCOPED_TRACE(std::string(column->type) + " <- " + c.value);
        EXPECT_EQ(cell.kind, c.kind);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.Value(), c.read);
        EXPECT_EQ(cell.number, c.number);
    }
}

TEST_F(ZyListRowsTest, ImageCommentOneKeepsTheText)
{
    // The three settings differ only in the text: no "comment" empties it, "1" keeps it, "2"
    // replaces it with the picture's path.
    auto column = Prepare<CZyListCol>({{"type", "image"}, {"comment", "1"}});
    ZyListCell cell;
    cell.text = "caption";
    cell.SetValue(*column, "a.png");
    EXPECT_EQ(cell.text, "caption");
    EXPECT_EQ(cell.Picture(), "/app/a.png");
}

TEST_F(ZyListRowsTest, ACellWithoutItsControlIsShownAsText)
{
    auto column = Prepare<CZyListCol>({{"type", "checkbox"}});
    ZyListCell cell;
    cell.SetValue(*column, "true");
    EXPECT_EQ(cell.Shown(), ZyListCell::kCheckBox);
    // Hiding the control changes only how the cell is shown; its checked state stays.
    cell.controlVisible = false;
    EXPECT_EQ(cell.Shown(), ZyListCell::kText);
    EXPECT_TRUE(cell.Checked());
}

// Rows named by their column-0 text, for comparing orders.
std::string Names(const ZyListRows& rows)
{
    std::string names;
    for (int r = 0; r < rows.Count(); ++r)
        names += rows.Cell(r, 0)->text;
    return names;
}

TEST_F(ZyListRowsTest, NewRowsTakeTheirColumnsKindsAndTheGivenColours)
{
    CZyListCol text, check;
    check.Put("type", "checkbox");
    text.preCreateControl();
    check.preCreateControl();
    ZyListRows rows;
    // Row 5 does not exist in an empty table; the new row becomes row 0.
    rows.Insert(5, {&text, &check}, RGB(1, 2, 3), RGB(4, 5, 6));
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Cell(0, 1)->kind, ZyListCell::kCheckBox);
    EXPECT_EQ(rows.Cell(0, 0)->textColor, RGB(1, 2, 3));
    EXPECT_EQ(rows.Cell(0, 1)->backColor, RGB(4, 5, 6));
    // One past the last column, one past the last row and a negative row each give null, so
    // callers can test the pointer instead of the range.
    EXPECT_EQ(rows.Cell(0, 2), nullptr);
    EXPECT_EQ(rows.Cell(1, 0), nullptr);
    EXPECT_EQ(rows.Cell(-1, 0), nullptr);
}

TEST_F(ZyListRowsTest, EraseAllTakesDistinctExistingRowsInAnyOrderAndMoveRotates)
{
    CZyListCol column;
    column.preCreateControl();
    struct Case {
        std::vector<int> erase;
        const char* left;
        std::vector<int> erased;
    };
    // In the first case 9 and -2 name no row and 1 comes twice. Rows b and e go, and the result
    // lists each erased row once, in ascending order, as they were numbered before erasing.
    const Case cases[] = {
        {{4, 1, 1, 9, -2}, "acd", {1, 4}},
        {{}, "abcde", {}},
        {{0, 1, 2, 3, 4}, "", {0, 1, 2, 3, 4}},
        {{3}, "abce", {3}},
    };
    for (const Case& c : cases) {
        ZyListRows rows;
        for (const char* name : {"a", "b", "c", "d", "e"})
            rows.Insert(rows.Count(), {&column}, 0, 0).cells[0].text = name;
        EXPECT_EQ(rows.EraseAll(c.erase), c.erased);
        EXPECT_EQ(Names(rows), c.left);
    }
    ZyListRows rows;
    for (const char* name : {"a", "b", "c", "d"})
        rows.Insert(rows.Count(), {&column}, 0, 0).cells[0].text = name;
    // The target is the row's index after it was taken out: without a the rest is bcd, and a at
    // index 2 gives bcad.
    rows.Move(0, 2);
    EXPECT_EQ(Names(rows), "bcad");
    rows.Move(3, 0);
    EXPECT_EQ(Names(rows), "dbca");
    // Valid rows are 0 to 3, so 4 is refused rather than read as "to the end".
    rows.Move(1, 4);  // outside: nothing
    EXPECT_EQ(Names(rows), "dbca");
}

}  // namespace
