/*
 * Checks what a window holds after construction and after its attributes have been read. Most
 * tests hand a set of attributes to Prepare and then compare the fields of the object it returns.
 * One value reaches beyond the object: preparing a window also sets g_LanguagePrefix, which
 * widgets prepared afterwards pick up, so those tests depend on the order in which things are
 * prepared.
 */
#include "window/CZyWindow.h"

#include <gtest/gtest.h>

#include "controls/CZyButton.h"
#include "controls/PrepareWidget.h"

namespace {

class CZyWindowTest : public ::testing::Test {
protected:
    // The prefix is global to the process. Without this reset, the "$" that the last case of one
    // test leaves behind would still be in force when the next test starts.
    void SetUp() override { g_LanguagePrefix.clear(); }
    void TearDown() override { g_LanguagePrefix.clear(); }
};

TEST_F(CZyWindowTest, ConstructorSetsTypeSelectorAndUnderscorePrefix)
{
    CZyWindow window;
    EXPECT_EQ(window.styleSelector, "window");
    EXPECT_EQ(window.languagePrefix, "_");
    EXPECT_EQ(window.getContainWindow(), &window);
    EXPECT_EQ(window.GetXul(), nullptr);
    EXPECT_EQ(window.GetCss(), nullptr);
}

TEST_F(CZyWindowTest, MissingOrZeroSizeGivesThousandBySixHundred)
{
    struct Case {
        Attributes attributes;
        int width;
        int height;
    };
    // Width and height fall back separately: a width of 320 with no height gives 320 by 600. Zero
    // and text that is not a number, such as "abc", end in the default just as a missing attribute
    // does.
    const Case cases[] = {
        {{}, 1000, 600},
        {{{"width", "0"}, {"height", "0"}}, 1000, 600},
        {{{"width", "320"}}, 320, 600},
        {{{"height", "abc"}}, 1000, 600},
        {{{"width", "640"}, {"height", "480"}}, 640, 480},
    };
    for (const Case& c : cases) {
        auto window = Prepare<CZyWindow>(c.attributes);
        EXPECT_EQ(window->width, c.width);
        EXPECT_EQ(window->height, c.height);
        // The current size starts out equal to the configured one, also when that came from the
        // defaults.
        EXPECT_EQ(window->curWidth, c.width);
        EXPECT_EQ(window->curHeight, c.height);
        // Holds for an explicit 640 by 480 too, so the flag does not tell whether a default was
        // used.
        EXPECT_TRUE(window->sizeAfterCreate);
    }
}

TEST_F(CZyWindowTest, LanguagePrefixBecomesTheProcessWidePrefix)
{
    struct Case {
        Attributes attributes;
        const char* prefix;
    };
    const Case cases[] = {
        {{}, "_"},
        {{{"language-prefix", ""}}, "_"},
        {{{"language-prefix", "$"}}, "$"},
    };
    for (const Case& c : cases) {
        // No case expects "#", so a pass proves that preparing the window overwrites the global,
        // even when the outcome is the default "_".
        g_LanguagePrefix = "#";
        auto window = Prepare<CZyWindow>(c.attributes);
        EXPECT_EQ(window->languagePrefix, c.prefix);
        EXPECT_EQ(g_LanguagePrefix, c.prefix);
    }
}

TEST_F(CZyWindowTest, WidgetsPreparedAfterTheWindowShareItsPrefix)
{
    auto window = Prepare<CZyWindow>({{"language-prefix", "@"}});
    // The button has no language-prefix attribute, so its "@" comes from the window prepared just
    // before it.
    auto* button = BuildChild<CZyButton>(*window, {{"label", "@ok"}});
    EXPECT_EQ(button->languagePrefix, "@");

    // A second window whose prefix equals the current one keeps it as written.
    auto second = Prepare<CZyWindow>({{"language-prefix", "@"}});
    EXPECT_EQ(second->languagePrefix, "@");
}

TEST_F(CZyWindowTest, DefaultsWithoutAttributes)
{
    auto window = Prepare<CZyWindow>({});
    EXPECT_TRUE(window->roundCorners);
    EXPECT_FALSE(window->systemTitle);
    EXPECT_EQ(window->roundX, 16);
    EXPECT_EQ(window->roundY, 16);
    EXPECT_EQ(window->tileMode, 1);
    EXPECT_TRUE(window->resizeGrip);
    EXPECT_TRUE(window->dragByClient);
    EXPECT_TRUE(window->modalReady);
    EXPECT_EQ(window->backgroundColor, 0x00FFFFFFu);
    // The field is unsigned, so its initial -1 has to be compared as the largest unsigned value.
    EXPECT_EQ(window->modalThreadId, static_cast<unsigned int>(-1));
    EXPECT_EQ(window->title, "");
    EXPECT_EQ(window->minWidth, 0);
    EXPECT_EQ(window->maxHeight, 0);
}

// A flag leaves its default only on the exact lower-case word. "False", "FALSE" and "no" keep the
// first three flags on, and "True" keeps systitle off.
TEST_F(CZyWindowTest, FlagsCompareExactly)
{
    auto off = Prepare<CZyWindow>({{"round", "false"}, {"resize", "false"}, {"movewindow", "false"},
                                   {"systitle", "true"}});
    EXPECT_FALSE(off->roundCorners);
    EXPECT_FALSE(off->resizeGrip);
    EXPECT_FALSE(off->dragByClient);
    EXPECT_TRUE(off->systemTitle);

    auto capitals = Prepare<CZyWindow>({{"round", "False"}, {"resize", "FALSE"}, {"movewindow", "no"},
                                        {"systitle", "True"}});
    EXPECT_TRUE(capitals->roundCorners);
    EXPECT_TRUE(capitals->resizeGrip);
    EXPECT_TRUE(capitals->dragByClient);
    EXPECT_FALSE(capitals->systemTitle);
}

TEST_F(CZyWindowTest, NumbersAndTextsAreRead)
{
    auto window = Prepare<CZyWindow>({{"tilemode", "0"}, {"roundx", "8"}, {"roundy", ""},
                                      {"title", "Main"}, {"min-width", "300"}, {"max-width", "900"},
                                      {"max-height", "700"}, {"background-color", "rgb(10,20,30)"},
                                      {"onrightclick", "menu"}, {"onmove", "moved"}});
    // A written 0 is kept here, whereas a width or height of 0 is replaced by the default size.
    EXPECT_EQ(window->tileMode, 0);
    EXPECT_EQ(window->roundX, 8);
    EXPECT_EQ(window->roundY, 0);  // present but empty reads as 0
    EXPECT_EQ(window->title, "Main");
    EXPECT_EQ(window->minWidth, 300);
    EXPECT_EQ(window->minHeight, 0);
    EXPECT_EQ(window->maxWidth, 900);
    EXPECT_EQ(window->maxHeight, 700);
    // RGB puts red in the lowest byte, so the expected value is 0x001E140A.
    EXPECT_EQ(window->backgroundColor, RGB(10, 20, 30));
    EXPECT_EQ(window->onRightClick, "menu");
    EXPECT_EQ(window->onMove, "moved");
}

TEST_F(CZyWindowTest, MalformedBackgroundColourGivesWhite)
{
    // A colour name is not in the rgb(...) form read above, and it ends in the same white as a
    // missing attribute.
    auto window = Prepare<CZyWindow>({{"background-color", "red"}});
    EXPECT_EQ(window->backgroundColor, 0x00FFFFFFu);
}

}  // namespace
