/*
 * Checks the list control's own properties and those of its columns. Columns are built either as
 * children of a list, where position matters, or alone through Prepare when only their type data
 * is examined. That data is a variant whose alternative follows the "type" property, so the tests
 * first establish which alternative is held and then compare its fields. Column numbering uses a
 * static counter and the language prefix is a global, so both outlive a single test.
 */
#include "controls/CZyListCtrl.h"

#include <gtest/gtest.h>

#include "controls/CZyListCol.h"
#include "controls/PrepareWidget.h"
#include "platform/sys/SystemMetrics.h"

namespace {

TEST(CZyListCtrlTest, DefaultsAndEmptyValuesKeepThem)
{
    // Both properties are present but empty, which must leave the defaults of 40 and the system
    // highlight colour in place.
    auto list = Prepare<CZyListCtrl>({{"itemHeight", ""}, {"highlight", ""}});
    EXPECT_EQ(list->itemWidth, 40);
    EXPECT_EQ(list->itemHeight, 40);
    EXPECT_EQ(list->headerFontSize, 120);
    EXPECT_EQ(list->highlightColor, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(list->highlightTextColor, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(list->backgroundColor, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(list->textColor, GetSysColor(COLOR_WINDOWTEXT));
}

TEST(CZyListCtrlTest, ListPropertiesAreRead)
{
    auto list = Prepare<CZyListCtrl>({{"itemHeight", "24"}, {"itemWidth", "30"}, {"headHeight", "90"},
                                      {"highlight", "rgb(1,0,0)"}, {"highlight-text", "rgb(2,0,0)"},
                                      {"background-color", "rgb(3,0,0)"}, {"listctrl-font-color", "rgb(4,0,0)"}});
    EXPECT_EQ(list->itemHeight, 24);
    EXPECT_EQ(list->itemWidth, 30);
    EXPECT_EQ(list->headerFontSize, 90);
    EXPECT_EQ(list->highlightColor, RGB(1, 0, 0));
    EXPECT_EQ(list->highlightTextColor, RGB(2, 0, 0));
    EXPECT_EQ(list->backgroundColor, RGB(3, 0, 0));
    EXPECT_EQ(list->textColor, RGB(4, 0, 0));
}

TEST(CZyListColTest, ColumnWithoutIdIsNumberedAndOthersKeepTheirId)
{
    CZyListCtrl list;
    // The counter is static and other tests may have advanced it, so names are computed from its
    // current value instead of from a fixed number.
    unsigned int first = CZyListCol::nextUnnamedColumn;
    auto* a = BuildChild<CZyListCol>(list, {});
    auto* b = BuildChild<CZyListCol>(list, {{"id", "size"}});
    auto* c = BuildChild<CZyListCol>(list, {{"id", ""}});
    EXPECT_EQ(a->name, "_column_" + std::to_string(first));
    EXPECT_EQ(b->name, "size");
    // An empty id counts as none, and the named column between uses up no number: if a is
    // "_column_5", c is "_column_6".
    EXPECT_EQ(c->name, "_column_" + std::to_string(first + 1));
}

TEST(CZyListColTest, ColumnRecordFollowsWidthAlignTypeAndPosition)
{
    CZyListCtrl list;
    struct Case {
        Attributes attributes;
        int width;
        int format;
        int image;
    };
    // A width of "0" falls back to 100. Alignment ignores case, so "Center" gives 2, while the
    // unknown word "middle" gives 0. The checkbox type sets the image field to 1, and the image
    // type adds 0x1000 to the alignment: 0x1000 + 2 = 0x1002.
    const Case cases[] = {
        {{{"label", "Name"}}, 100, 0, 0},
        {{{"width", "0"}, {"align", "right"}}, 100, 1, 0},
        {{{"width", "64"}, {"align", "Center"}}, 64, 2, 0},
        {{{"align", "middle"}, {"type", "checkbox"}}, 100, 0, 1},
        {{{"align", "center"}, {"type", "image"}}, 100, 0x1002, 0},
    };
    // All columns go into the same list, so subItem and order must grow by one with each row of
    // the table.
    int position = 0;
    for (const Case& c : cases) {
        auto* column = BuildChild<CZyListCol>(list, c.attributes);
        const auto& record = column->columnRecord;
        EXPECT_EQ(record.mask, 63u);
        EXPECT_EQ(column->width, c.width);
        EXPECT_EQ(record.width, c.width);
        EXPECT_EQ(record.format, c.format);
        EXPECT_EQ(record.image, c.image);
        EXPECT_EQ(record.subItem, position);
        EXPECT_EQ(record.order, position);
        EXPECT_EQ(record.text, column->label);
        ++position;
    }
    EXPECT_EQ(static_cast<CZyListCol*>(list.GetChild(0))->label, "Name");
}

TEST(CZyListColTest, ColumnSkipsTheGenericReading)
{
    // The prefix has to be set before the column is built, since that is when it is copied. It is
    // the one generic value here that the column still takes over.
    g_LanguagePrefix = "$";
    CZyListCtrl list;
    auto* column = BuildChild<CZyListCol>(list, {{"align", "stretch"}, {"height", "30"}});
    EXPECT_EQ(column->alignMode, 0);  // never placed by a box layout
    EXPECT_EQ(column->height, 0);
    EXPECT_EQ(column->layout, nullptr);
    EXPECT_EQ(column->languagePrefix, "$");
    g_LanguagePrefix.clear();
}

TEST(CZyListColTest, ChoiceListDropsEmptyPiecesAndRowsDefaultToEight)
{
    // Splitting "a,b,,c," yields two empty pieces, one between the commas and one after the last,
    // and both are dropped. The negative comboheight is replaced by 8.
    auto column = Prepare<CZyListCol>({{"type", "combobox"}, {"list", "a,b,,c,"}, {"comboheight", "-2"},
                                       {"defindex", "1"}});
    // get_if returns null for another alternative, so a wrong type fails the assertion below
    // instead of throwing as std::get would.
    const auto* data = std::get_if<CZyListCol::ComboData>(&column->typeData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->choices, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(data->comboHeight, 8);
    EXPECT_EQ(data->defIndex, 1);

    auto tall = Prepare<CZyListCol>({{"type", "combobox"}, {"comboheight", "12"}});
    EXPECT_EQ(std::get<CZyListCol::ComboData>(tall->typeData).comboHeight, 12);
    EXPECT_TRUE(std::get<CZyListCol::ComboData>(tall->typeData).choices.empty());
}

TEST(CZyListColTest, TypeDataByColumnType)
{
    auto check = Prepare<CZyListCol>({{"type", "checkbox"}, {"check", "true"}});
    ASSERT_TRUE(std::holds_alternative<CZyListCol::CheckBoxData>(check->typeData));
    EXPECT_TRUE(std::get<CZyListCol::CheckBoxData>(check->typeData).headerChecked);
    // The check value must be exactly "true"; capitals leave the header unchecked.
    auto checkCapital = Prepare<CZyListCol>({{"type", "checkbox"}, {"check", "TRUE"}});
    EXPECT_FALSE(std::get<CZyListCol::CheckBoxData>(checkCapital->typeData).headerChecked);

    // The empty imagewidth keeps its default of 50, while the given height replaces its own.
    auto image = Prepare<CZyListCol>({{"type", "image"}, {"imagewidth", ""}, {"imageheight", "32"},
                                      {"comment", "2"}, {"defimage", "none.png"}});
    const auto& imageData = std::get<CZyListCol::ImageData>(image->typeData);
    EXPECT_EQ(imageData.imageWidth, 50);
    EXPECT_EQ(imageData.imageHeight, 32);
    EXPECT_EQ(imageData.comment, 2);
    EXPECT_EQ(imageData.defImage, "none.png");

    auto plain = Prepare<CZyListCol>({{"type", "edit"}});
    // Types without extra settings, and columns with no type, hold monostate, so readers must test
    // the alternative before using it.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(plain->typeData));
    auto untyped = Prepare<CZyListCol>({});
    EXPECT_TRUE(std::holds_alternative<std::monostate>(untyped->typeData));
}

TEST(CZyListColTest, ProgressFillsKeepDefaultsAndStoreLowBytes)
{
    auto defaults = Prepare<CZyListCol>({{"type", "progress"}});
    const auto& d = std::get<CZyListCol::ProgressData>(defaults->typeData);
    EXPECT_EQ(d.remaining.method, 1);
    EXPECT_EQ(d.remaining.color1, 0x0000FFu);
    EXPECT_EQ(d.remaining.color2, 0x00FF00u);
    EXPECT_EQ(d.remaining.color3, 0xFF0000u);
    EXPECT_EQ(d.done.method, 2);
    EXPECT_EQ(d.done.color1, 0xFFFF00u);
    EXPECT_EQ(d.done.color2, 0xFF00FFu);
    EXPECT_EQ(d.done.color3, 0x00FFFFu);
    EXPECT_EQ(d.done.granularity, 10);
    EXPECT_EQ(d.remaining.coloring, 10);

    // Properties starting with "b" go to the remaining part, the plain names to the done part.
    // Numbers are cut to their low byte: 300 - 256 = 44, and -1 becomes 255. The empty color1
    // keeps its default.
    auto given = Prepare<CZyListCol>({{"type", "progress"}, {"bdrawmethod", "3"}, {"bcolor2", "rgb(9,8,7)"},
                                      {"granularity", "300"}, {"bcoloring", "-1"}, {"color1", ""}});
    const auto& g = std::get<CZyListCol::ProgressData>(given->typeData);
    EXPECT_EQ(g.remaining.method, 3);
    EXPECT_EQ(g.remaining.color2, RGB(9, 8, 7));
    EXPECT_EQ(g.remaining.coloring, 255);
    EXPECT_EQ(g.done.granularity, 44);
    EXPECT_EQ(g.done.color1, 0xFFFF00u);
}

}  // namespace
