/*
 * Checks string slicing, searching, formatting and buffer access, and that an array tolerates an
 * index out of range.
 */
#include <gtest/gtest.h>

#include "platform/core/CString.h"
#include "platform/core/CStringArray.h"

TEST(CString, SlicesClampToTheString)
{
    CString s("hello");
    EXPECT_STREQ(s.Left(10), "hello");
    EXPECT_STREQ(s.Right(3), "llo");
    EXPECT_STREQ(s.Mid(1, 3), "ell");
    // A start beyond the 5 characters gives an empty string.
    EXPECT_STREQ(s.Mid(9), "");
    EXPECT_EQ(s.Find('l'), 2);
    EXPECT_EQ(s.ReverseFind('l'), 3);
    EXPECT_EQ(s.Find("lo"), 3);
    EXPECT_EQ(s.Find('z'), -1);
}

TEST(CString, FormatTrimReplaceAndCase)
{
    CString s;
    s.Format("%s=%d", "key", 42);
    EXPECT_STREQ(s, "key=42");
    CString t("  Mixed Case \t");
    t.Trim().MakeLower();
    EXPECT_STREQ(t, "mixed case");
    EXPECT_EQ(t.Replace("e", "EE"), 2);
    EXPECT_STREQ(t, "mixEEd casEE");
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
}

TEST(CString, BufferReleaseStopsAtTerminator)
{
    CString s;
    char* p = s.GetBuffer(16);
    snprintf(p, 16, "abc");
    // The buffer has room for 16 characters, but the length is taken again from the terminator,
    // giving 3.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
}

TEST(CStringArray, OutOfRangeIndexIsHarmless)
{
    CStringArray a;
    a.Add("x");
    a.Add("y");
    EXPECT_STREQ(a.GetAt(1), "y");
    EXPECT_STREQ(a.GetAt(7), "");
    // A write past the end is dropped and does not grow the array, so the size stays 2.
    a.SetAt(7, "z");
    EXPECT_EQ(a.GetSize(), 2);
    a.RemoveAt(0);
    EXPECT_STREQ(a[0], "y");
}
