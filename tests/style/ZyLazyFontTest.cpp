/*
 * Checks a holder that keeps a font description and makes its CAutoFont at the first get() or ->.
 * The tests cover a description still waiting, a font made and nothing held, which equals nullptr.
 * Holders built from one description must not share a font.
 */
#include "style/ZyLazyFont.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ZyLazyFont, MakesTheFontOfItsDescriptionOnFirstUse)
{
    ZyFontDescription description("DejaVu Serif");
    description.SetHeight(14);
    description.SetFontColor(RGB(1, 2, 3));
    for (const ZyFontDescription& d : {ZyFontDescription(), description}) {
        ZyLazyFont font(d);
        // Tested before IsMade(), so a truth check that made the font would fail the next line.
        EXPECT_TRUE(font);
        EXPECT_FALSE(font.IsMade());
        CAutoFont* made = font.get();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(font.IsMade());
        EXPECT_EQ(font.get(), made);  // made once
        EXPECT_EQ(CFont::FromHandle(static_cast<HFONT>(*made)), made);
        EXPECT_EQ(made->GetDescription().lfHeight, d.logFont.lfHeight);
        EXPECT_STREQ(made->GetDescription().lfFaceName, d.logFont.lfFaceName);
        EXPECT_EQ(made->GetFontColor(), d.fontColor);
    }
}

TEST(ZyLazyFont, EveryHolderGetsAFontOfItsOwn)
{
    ZyFontDescription bold;
    bold.SetWeight(700);
    for (const ZyFontDescription& d : {ZyFontDescription(), bold}) {
        ZyLazyFont first(d), second(d), third(d);
        ASSERT_NE(first.get(), second.get());
        second->SetHeight(30);
        second->SetFontColor(RGB(255, 0, 0));
        // One made before the change, one after: neither sees it.
        EXPECT_EQ(first->GetDescription().lfHeight, -11);
        // third makes its font only here, after second went to 30, so -11 shows the change did not
        // leak into later fonts.
        EXPECT_EQ(third->GetDescription().lfHeight, -11);
        EXPECT_EQ(third->GetDescription().lfWeight, d.logFont.lfWeight);
        EXPECT_EQ(third->GetFontColor(), 0u);
    }
}

TEST(ZyLazyFont, EmptyMovedFromAndReset)
{
    ZyLazyFont none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(none.get(), nullptr);

    ZyLazyFont due{ZyFontDescription()};
    // Moved before any get(), so taken must receive the waiting description to make a font at all.
    ZyLazyFont taken = std::move(due);
    EXPECT_EQ(due, nullptr);
    EXPECT_EQ(due.get(), nullptr);
    EXPECT_NE(taken.get(), nullptr);

    ZyLazyFont existing(std::make_unique<CAutoFont>("DejaVu Sans Mono"));
    EXPECT_TRUE(existing.IsMade());
    EXPECT_STREQ(existing->GetDescription().lfFaceName, "DejaVu Sans Mono");
    existing.reset();
    EXPECT_EQ(existing, nullptr);
}

}  // namespace
