/*
 * Checks the LOGFONT that a CAutoFont reports after construction and after its setters have run.
 * The tests read it back through created(), which also checks the returned byte count, and compare
 * single fields. Lifetime is probed with CFont::FromHandle, which has to give the owning object
 * while the handle is live and null once the font was recreated or destroyed. The text colour has
 * no field in LOGFONT, so it is read through its own getter.
 */
#include <gtest/gtest.h>

#include <string>

#include "style/CAutoFont.h"

namespace {

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one. A failed read therefore lets the caller go on, with lf zeroed rather than
// uninitialised.
LOGFONT created(const CAutoFont& font)
{
    LOGFONT lf{};
    EXPECT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof(LOGFONT)));
    return lf;
}

}  // namespace

TEST(CAutoFont, DefaultDescriptionIsElevenPixelTahoma)
{
    CAutoFont font;
    LOGFONT lf = created(font);
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(lf.lfOrientation, 0);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(lf.lfCharSet, 1);
    EXPECT_EQ(lf.lfOutPrecision, 0);
    EXPECT_EQ(lf.lfClipPrecision, 0);
    EXPECT_EQ(lf.lfQuality, 2);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x12);
    EXPECT_STREQ(lf.lfFaceName, "tahoma");
    EXPECT_EQ(font.GetFontColor(), 0u);
    EXPECT_EQ(font.GetDC(), nullptr);
    // Compares addresses: the handle must lead back to this very object, not to another wrapper
    // for the same font.
    EXPECT_EQ(CFont::FromHandle(static_cast<HFONT>(font)), &font);
}

TEST(CAutoFont, FaceNameKeepsOtherDefaults)
{
    CAutoFont font("DejaVu Sans Mono");
    LOGFONT lf = created(font);
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans Mono");
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x12);
}

TEST(CAutoFont, LongFaceNameIsCutTo31Bytes)
{
    const std::string face = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The 36 characters are cut to the 26 letters plus "01234", since lfFaceName has 32 places and
    // one goes to the terminator. The line after shows that a name of exactly 31 passes uncut.
    EXPECT_STREQ(created(CAutoFont(face)).lfFaceName, face.substr(0, 31).c_str());
    EXPECT_STREQ(created(CAutoFont(face.substr(0, 31))).lfFaceName, face.substr(0, 31).c_str());
    // A two-byte character straddling the limit is left out whole.
    const std::string utf8 = std::string(30, 'a') + "\xC3\xA9" + "b";
    // A plain cut at 31 bytes would keep the lone lead byte 0xC3 after the 30 letters, so the
    // expected name is one byte shorter than the limit.
    EXPECT_STREQ(created(CAutoFont(utf8)).lfFaceName, std::string(30, 'a').c_str());
}

TEST(CAutoFont, SettersReturnThePreviousValueAndRecreateTheFont)
{
    CAutoFont font;
    // Keeps only the handle value, which the first setter call below makes stale.
    HFONT first = font;
    EXPECT_EQ(font.SetHeight(-16), -11);
    EXPECT_EQ(CFont::FromHandle(first), nullptr);  // the old platform font is gone
    EXPECT_EQ(CFont::FromHandle(static_cast<HFONT>(font)), &font);
    // Each expected result is what the call before it left behind: -11, then -16, then 20.
    EXPECT_EQ(font.SetHeight(20), -16);
    EXPECT_EQ(font.SetWidth(7), 0);
    EXPECT_EQ(font.SetEscapement(900), 0);
    EXPECT_EQ(font.SetOrientation(450), 0);
    EXPECT_EQ(font.SetWeight(300), 400);
    EXPECT_EQ(font.SetItalic(TRUE), FALSE);
    EXPECT_EQ(font.SetUnderline(TRUE), FALSE);
    EXPECT_EQ(font.SetStrikeOut(TRUE), FALSE);
    // Getting TRUE back proves that the earlier SetItalic(TRUE) was stored, which the final
    // lfItalic of 0 could not show.
    EXPECT_EQ(font.SetItalic(FALSE), TRUE);

    LOGFONT lf = created(font);
    EXPECT_EQ(lf.lfHeight, 20);
    EXPECT_EQ(lf.lfWidth, 7);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfOrientation, 450);
    EXPECT_EQ(lf.lfWeight, 300);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_STREQ(lf.lfFaceName, "tahoma");
}

TEST(CAutoFont, BoldReportsWhetherTheOldWeightWasAtLeast500)
{
    CAutoFont font;
    EXPECT_EQ(font.SetBold(TRUE), FALSE);
    EXPECT_EQ(created(font).lfWeight, 700);
    EXPECT_EQ(font.SetBold(FALSE), TRUE);
    EXPECT_EQ(created(font).lfWeight, 400);
    // 500 and 499 lie on either side of the limit. The weight has to be set again each time
    // because SetBold itself overwrites it with 700 or 400.
    font.SetWeight(500);
    EXPECT_EQ(font.SetBold(FALSE), TRUE);
    font.SetWeight(499);
    EXPECT_EQ(font.SetBold(TRUE), FALSE);
}

TEST(CAutoFont, TextColourIsKeptBesideTheFont)
{
    CAutoFont font;
    EXPECT_EQ(font.SetFontColor(0x00102030), 0u);
    EXPECT_EQ(font.SetFontColor(0x00FFFFFF), 0x00102030u);
    EXPECT_EQ(font.GetFontColor(), 0x00FFFFFFu);
}

TEST(CAutoFont, DestructorReleasesThePlatformFont)
{
    // Declared outside the block so that the value can still be looked up after the font is
    // destroyed.
    HFONT handle;
    {
        CAutoFont font;
        handle = font;
        // Without this check the last one would also pass for a handle that was never registered.
        ASSERT_NE(CFont::FromHandle(handle), nullptr);
    }
    EXPECT_EQ(CFont::FromHandle(handle), nullptr);
}
