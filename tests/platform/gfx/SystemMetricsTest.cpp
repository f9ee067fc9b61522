/*
 * Checks the system colours, brushes, metrics and parameters that the platform layer reports.
 * Colours and brushes are looked up by index, while screen figures come from a replaceable
 * provider shared by the whole process, with a default of 1280 by 800.
 */
#include "platform/sys/SystemMetrics.h"

#include <gtest/gtest.h>

#include "platform/core/Geometry.h"
#include "platform/gfx/CBrush.h"

TEST(SystemMetricsTest, ColoursBrushesAndMetricsComeFromTheTable)
{
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_NE(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
    // An index outside the table gives 0, which is also the value of black.
    EXPECT_EQ(GetSysColor(-1), 0u);
    for (int i = 0; i <= COLOR_MAX_INDEX; ++i) {
        CBrush* b = CBrush::FromHandle(GetSysColorBrush(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->Color(), GetSysColor(i)) << i;
    }
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // The handle must still resolve afterwards, since system brushes are shared between callers.
    DeleteObject(face);  // system brushes cannot be deleted
    EXPECT_NE(CBrush::FromHandle(face), nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_MAX_INDEX + 1), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    EXPECT_EQ(GetSystemMetrics(9999), 0);
}

TEST(SystemMetricsTest, ScreenAndWorkAreaFollowTheBackendHook)
{
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(CRect(work), CRect(0, 0, 1280, 800));
    SetScreenInfoProvider([] {
        ScreenInfo s;
        s.width = 1920;
        s.height = 1080;
        s.workArea = RECT{0, 30, 1920, 1050};
        return s;
    });
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(CRect(work), CRect(0, 30, 1920, 1050));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1920);
    // The work area is 1050 - 30 = 1020 pixels high, and the caption is taken off that rather than
    // off the screen height.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1020 - GetSystemMetrics(SM_CYCAPTION));
    // Passing nullptr restores the default screen, so the provider does not carry over into later
    // tests.
    SetScreenInfoProvider(nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
    NONCLIENTMETRICS ncm;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    EXPECT_EQ(ncm.lfMenuFont.lfHeight, -11);
}
