/*
 * Checks two sets of defaults: a status bar is transparent unless told otherwise, and a web window
 * without a size gets 100 by 25.
 */
#include "controls/CZyStatusBarCtrl.h"

#include <gtest/gtest.h>

#include "controls/CZyWebWnd.h"
#include "controls/PrepareWidget.h"

namespace {

TEST(CZyStatusBarCtrlTest, TransparentUnlessExactlyFalse)
{
    struct Case {
        const char* value;
        bool transparent;
    };
    const Case cases[] = {{nullptr, true}, {"false", false}, {"False", true}, {"", true}, {"true", true}};
    for (const Case& c : cases) {
        CZyStatusBarCtrl bar;
        // A null value means the attribute is not put at all, which keeps the absent case apart
        // from the empty string.
        if (c.value)
            bar.Put("transparent", c.value);
        bar.preCreateControl();
        EXPECT_EQ(bar.transparent, c.transparent) << (c.value ? c.value : "(absent)");
    }
}

TEST(CZyWebWndTest, MissingSizeGivesHundredByTwentyFive)
{
    auto web = Prepare<CZyWebWnd>({});
    EXPECT_EQ(web->width, 100);
    EXPECT_EQ(web->height, 25);
    EXPECT_TRUE(web->valueMap.empty());
}

}  // namespace
