/*
 * Checks the English language and country names derived from the user's locale settings and from
 * bare codes. The first test goes through environment variables, which it may change freely
 * because a guard object saves and restores them. The second passes codes directly to the two
 * lookups that give the names. Anything unknown or malformed yields an empty string.
 */
#include "platform/sys/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment()
    {
        for (int i = 0; i < kCount; ++i) {
            const char* v = std::getenv(kVars[i]);
            m_had[i] = v != nullptr;
            // The text is copied because the pointer from getenv may no longer be valid once the
            // variable is unset.
            m_saved[i] = v ? v : "";
            // An inherited LC_ALL would override the LANG values that the tests set, so all three
            // start unset.
            unsetenv(kVars[i]);
        }
    }
    ~LocaleEnvironment()
    {
        for (int i = 0; i < kCount; ++i) {
            if (m_had[i])
                setenv(kVars[i], m_saved[i].c_str(), 1);
            else
                unsetenv(kVars[i]);
        }
    }

    static constexpr int kCount = 3;
    static constexpr const char* kVars[kCount] = {"LC_ALL", "LC_IDENTIFICATION", "LANG"};

private:
    bool m_had[kCount] = {};
    std::string m_saved[kCount];
};

}  // namespace

TEST(LocaleNamesTest, TheUsersLocaleGivesPlainLanguageAndCountryNames)
{
    LocaleEnvironment environment;
    // Only the part before '.' or '@' counts: "pt_PT@euro" is read as language pt and country PT.
    // "eo" has no country part, so only the language has a name, while "C" and "POSIX" name
    // neither.
    struct Case {
        const char* lang;
        const char* language;
        const char* country;
    } cases[] = {
        {"en_US.UTF-8", "English", "United States"},
        {"en_GB", "English", "United Kingdom"},
        {"es_ES.UTF-8", "Spanish", "Spain"},
        {"es_MX.utf8", "Spanish", "Mexico"},
        {"pt_BR.UTF-8", "Portuguese", "Brazil"},
        {"pt_PT@euro", "Portuguese", "Portugal"},
        {"de_CH.UTF-8", "German", "Switzerland"},
        {"el_GR.UTF-8", "Greek", "Greece"},
        {"zh_TW.UTF-8", "Chinese", "Taiwan"},
        {"sr_RS@latin", "Serbian", "Serbia"},
        {"nb_NO.UTF-8", "Norwegian Bokmål", "Norway"},
        {"fil_PH", "Filipino", "Philippines"},
        {"ne_NP", "Nepali", "Nepal"},
        {"eo", "Esperanto", ""},
        {"C", "", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"xx_QQ.UTF-8", "", ""},
        {"../../etc/passwd", "", ""},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(sarvo::UserLanguageName(), c.language) << c.lang;
        EXPECT_EQ(sarvo::UserCountryName(), c.country) << c.lang;
    }

    // LC_ALL comes first, then LC_IDENTIFICATION, then LANG; none set gives none.
    setenv("LANG", "fr_FR.UTF-8", 1);
    // Each step adds a stronger variable while the weaker ones stay set, so the change from French
    // to Italian to Japanese shows the precedence.
    setenv("LC_IDENTIFICATION", "it_IT.UTF-8", 1);
    EXPECT_EQ(sarvo::UserLanguageName(), "Italian");
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(sarvo::UserLanguageName(), "Japanese");
    EXPECT_EQ(sarvo::UserCountryName(), "Japan");
    for (const char* var : LocaleEnvironment::kVars)
        unsetenv(var);
    EXPECT_EQ(sarvo::UserLanguageName(), "");
}

TEST(LocaleNamesTest, CodesAreLookedUpWithoutCaseAndUnknownCodesHaveNoName)
{
    // Each code is looked up in both tables independently: "cy" is Welsh as a language but Cyprus
    // as a country. A code must match whole, so neither "e" nor "english" finds anything.
    struct Case {
        const char* code;
        const char* language;
        const char* country;
    } cases[] = {
        {"ES", "Spanish", "Spain"},
        {"de", "German", "Germany"},
        {"cy", "Welsh", "Cyprus"},
        {"hsb", "Upper Sorbian", ""},
        {"", "", ""},
        {"e", "", ""},
        {"zz", "", ""},
        {"english", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sarvo::LanguageEnglishName(c.code), c.language) << c.code;
        EXPECT_EQ(sarvo::CountryEnglishName(c.code), c.country) << c.code;
    }
}
