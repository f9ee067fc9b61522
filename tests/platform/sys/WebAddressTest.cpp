/*
 * Feeds address strings to the parser together with the base folder /app and compares the kind,
 * path and fragment that come out. A parameterized test holds one row per address, and a separate
 * test covers the escaping of HTML markup.
 */
#include "platform/sys/WebAddress.h"

#include <gtest/gtest.h>

namespace {

using Kind = sarvo::WebAddress::Kind;

// For Web and Other the expected path is the address exactly as given, with no fragment split off.
struct AddressCase {
    const char* address;
    Kind kind;
    const char* path;
    const char* fragment;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, Classified)
{
    const sarvo::WebAddress a = sarvo::ParseWebAddress(GetParam().address, "/app");
    EXPECT_EQ(a.kind, GetParam().kind);
    EXPECT_EQ(a.path, GetParam().path);
    EXPECT_EQ(a.fragment, GetParam().fragment);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebAddressTest,
    ::testing::Values(AddressCase{"", Kind::Empty, "", ""}, AddressCase{"   ", Kind::Empty, "", ""},
                      AddressCase{"page.html", Kind::File, "/app/page.html", ""},
                      AddressCase{"sub\\page.html#top", Kind::File, "/app/sub/page.html", "top"},
                      AddressCase{"/srv/a.html", Kind::File, "/srv/a.html", ""},
                      AddressCase{"file:///srv/a%20b.html#x%41", Kind::File, "/srv/a b.html", "xA"},
                      AddressCase{"FILE://localhost/srv/a.html?q=1", Kind::File, "/srv/a.html", ""},
                      AddressCase{"file:rel.html", Kind::File, "/app/rel.html", ""},
                      AddressCase{"file:///a%00b", Kind::File, "/a%00b", ""},
                      AddressCase{"#part", Kind::Anchor, "", "part"},
                      AddressCase{"http://example.org/", Kind::Web, "http://example.org/", ""},
                      AddressCase{"HTTPS://example.org/x", Kind::Web, "HTTPS://example.org/x", ""},
                      AddressCase{"mailto:a@b.c", Kind::Web, "mailto:a@b.c", ""},
                      AddressCase{"javascript:alert(1)", Kind::Other, "javascript:alert(1)", ""},
                      AddressCase{"ftp://host/f", Kind::Other, "ftp://host/f", ""}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return "Address" + std::to_string(info.index); });

TEST(HtmlEscapeTest, MarkupCharactersBecomeReferences)
{
    // The apostrophe passes through unchanged, so the result does not suit an attribute in single
    // quotes.
    EXPECT_EQ(sarvo::HtmlEscape("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d'");
}

}  // namespace
