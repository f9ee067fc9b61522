/*
 * Turns language and country codes into English names, either for codes the caller passes or for
 * the ones the user's environment asks for. The environment path picks a locale name, asks the C
 * library for that locale's codes, and splits the name itself when the library cannot help. Both
 * paths then fold the code's case and end in the same binary search over two constant tables. The
 * tables must stay sorted by byte value, since the search relies on it. Nothing is cached, so a
 * change to the environment shows in the next call.
 */
#include "platform/sys/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

// One row of a table. The code is the search key in the case its table uses, lower for languages
// and upper for countries; the lookups fold their argument to match.
struct Name {
    const char* code;
    // Some names hold letters beyond ASCII, as in "Curaçao", so a byte count is not a character
    // count.
    const char* name;
};

// Every language the C library has a locale for, by its ISO 639 code, with
// the plain name a user would pick a translation by (no region, no
// "macrolanguage" or period qualifiers). Sorted by code.
constexpr Name kLanguages[] = {
    {"aa", "Afar"}, {"ab", "Abkhazian"}, {"af", "Afrikaans"}, {"agr", "Aguaruna"}, {"ak", "Akan"},
    {"am", "Amharic"}, {"an", "Aragonese"}, {"anp", "Angika"}, {"ar", "Arabic"}, {"as", "Assamese"},
    {"ast", "Asturian"}, {"ayc", "Aymara"}, {"az", "Azerbaijani"}, {"be", "Belarusian"}, {"bem", "Bemba"},
    {"ber", "Berber"}, {"bg", "Bulgarian"}, {"bhb", "Bhili"}, {"bho", "Bhojpuri"}, {"bi", "Bislama"},
    {"bn", "Bengali"}, {"bo", "Tibetan"}, {"br", "Breton"}, {"brx", "Bodo"}, {"bs", "Bosnian"}, {"byn", "Bilin"},
    {"ca", "Catalan"}, {"ce", "Chechen"}, {"chr", "Cherokee"}, {"ckb", "Central Kurdish"}, {"cmn", "Chinese"},
    {"crh", "Crimean Tatar"}, {"cs", "Czech"}, {"csb", "Kashubian"}, {"cv", "Chuvash"}, {"cy", "Welsh"},
    {"da", "Danish"}, {"de", "German"}, {"doi", "Dogri"}, {"dsb", "Lower Sorbian"}, {"dv", "Divehi"},
    {"dz", "Dzongkha"}, {"el", "Greek"}, {"en", "English"}, {"eo", "Esperanto"}, {"es", "Spanish"},
    {"et", "Estonian"}, {"eu", "Basque"}, {"fa", "Persian"}, {"ff", "Fula"}, {"fi", "Finnish"}, {"fil", "Filipino"},
    {"fo", "Faroese"}, {"fr", "French"}, {"fur", "Friulian"}, {"fy", "Frisian"}, {"ga", "Irish"},
    {"gd", "Scottish Gaelic"}, {"gez", "Geez"}, {"gl", "Galician"}, {"gu", "Gujarati"}, {"gv", "Manx"},
    {"ha", "Hausa"}, {"hak", "Hakka Chinese"}, {"he", "Hebrew"}, {"hi", "Hindi"}, {"hif", "Fiji Hindi"},
    {"hne", "Chhattisgarhi"}, {"hr", "Croatian"}, {"hsb", "Upper Sorbian"}, {"ht", "Haitian Creole"},
    {"hu", "Hungarian"}, {"hy", "Armenian"}, {"ia", "Interlingua"}, {"id", "Indonesian"}, {"ig", "Igbo"},
    {"ik", "Inupiaq"}, {"is", "Icelandic"}, {"it", "Italian"}, {"iu", "Inuktitut"}, {"ja", "Japanese"},
    {"ka", "Georgian"}, {"kab", "Kabyle"}, {"kk", "Kazakh"}, {"kl", "Greenlandic"}, {"km", "Khmer"},
    {"kn", "Kannada"}, {"ko", "Korean"}, {"kok", "Konkani"}, {"ks", "Kashmiri"}, {"ku", "Kurdish"},
    {"kw", "Cornish"}, {"ky", "Kyrgyz"}, {"lb", "Luxembourgish"}, {"lg", "Ganda"}, {"li", "Limburgish"},
    {"lij", "Ligurian"}, {"ln", "Lingala"}, {"lo", "Lao"}, {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"lzh", "Literary Chinese"}, {"mag", "Magahi"}, {"mai", "Maithili"}, {"mfe", "Morisyen"}, {"mg", "Malagasy"},
    {"mhr", "Mari"}, {"mi", "Maori"}, {"miq", "Mískito"}, {"mjw", "Karbi"}, {"mk", "Macedonian"},
    {"ml", "Malayalam"}, {"mn", "Mongolian"}, {"mni", "Manipuri"}, {"mnw", "Mon"}, {"mr", "Marathi"},
    {"ms", "Malay"}, {"mt", "Maltese"}, {"my", "Burmese"}, {"nan", "Min Nan Chinese"}, {"nb", "Norwegian Bokmål"},
    {"nds", "Low German"}, {"ne", "Nepali"}, {"nhn", "Nahuatl"}, {"niu", "Niuean"}, {"nl", "Dutch"},
    {"nn", "Norwegian Nynorsk"}, {"no", "Norwegian"}, {"nr", "Ndebele"}, {"nso", "Northern Sotho"},
    {"oc", "Occitan"}, {"om", "Oromo"}, {"or", "Odia"}, {"os", "Ossetian"}, {"pa", "Punjabi"},
    {"pap", "Papiamento"}, {"pl", "Polish"}, {"ps", "Pashto"}, {"pt", "Portuguese"}, {"quz", "Quechua"},
    {"raj", "Rajasthani"}, {"rif", "Tarifit"}, {"ro", "Romanian"}, {"ru", "Russian"}, {"rw", "Kinyarwanda"},
    {"sa", "Sanskrit"}, {"sah", "Sakha"}, {"sat", "Santali"}, {"sc", "Sardinian"}, {"sd", "Sindhi"}, {"se", "Sami"},
    {"sgs", "Samogitian"}, {"shn", "Shan"}, {"shs", "Shuswap"}, {"si", "Sinhala"}, {"sid", "Sidamo"},
    {"sk", "Slovak"}, {"sl", "Slovenian"}, {"sm", "Samoan"}, {"so", "Somali"}, {"sq", "Albanian"},
    {"sr", "Serbian"}, {"ss", "Swati"}, {"st", "Sotho"}, {"sv", "Swedish"}, {"sw", "Swahili"}, {"syr", "Syriac"},
    {"szl", "Silesian"}, {"ta", "Tamil"}, {"tcy", "Tulu"}, {"te", "Telugu"}, {"tg", "Tajik"}, {"th", "Thai"},
    {"the", "Tharu"}, {"ti", "Tigrinya"}, {"tig", "Tigre"}, {"tk", "Turkmen"}, {"tl", "Tagalog"}, {"tn", "Tswana"},
    {"to", "Tongan"}, {"tpi", "Tok Pisin"}, {"tr", "Turkish"}, {"ts", "Tsonga"}, {"tt", "Tatar"}, {"ug", "Uyghur"},
    {"uk", "Ukrainian"}, {"unm", "Unami"}, {"ur", "Urdu"}, {"uz", "Uzbek"}, {"ve", "Venda"}, {"vi", "Vietnamese"},
    {"wa", "Walloon"}, {"wae", "Walser"}, {"wal", "Wolaytta"}, {"wo", "Wolof"}, {"xh", "Xhosa"}, {"yi", "Yiddish"},
    {"yo", "Yoruba"}, {"yue", "Cantonese"}, {"yuw", "Yau"}, {"zh", "Chinese"}, {"zu", "Zulu"},
};

// Every territory of the C library's locales, by its ISO 3166 code, with its
// common English short name. Sorted by code.
constexpr Name kCountries[] = {
    {"AD", "Andorra"}, {"AE", "United Arab Emirates"}, {"AF", "Afghanistan"}, {"AG", "Antigua and Barbuda"},
    {"AL", "Albania"}, {"AM", "Armenia"}, {"AR", "Argentina"}, {"AT", "Austria"}, {"AU", "Australia"},
    {"AW", "Aruba"}, {"AZ", "Azerbaijan"}, {"BA", "Bosnia and Herzegovina"}, {"BD", "Bangladesh"},
    {"BE", "Belgium"}, {"BG", "Bulgaria"}, {"BH", "Bahrain"}, {"BO", "Bolivia"}, {"BR", "Brazil"}, {"BT", "Bhutan"},
    {"BW", "Botswana"}, {"BY", "Belarus"}, {"CA", "Canada"}, {"CD", "Democratic Republic of the Congo"},
    {"CH", "Switzerland"}, {"CL", "Chile"}, {"CN", "China"}, {"CO", "Colombia"}, {"CR", "Costa Rica"},
    {"CU", "Cuba"}, {"CW", "Curaçao"}, {"CY", "Cyprus"}, {"CZ", "Czech Republic"}, {"DE", "Germany"},
    {"DJ", "Djibouti"}, {"DK", "Denmark"}, {"DO", "Dominican Republic"}, {"DZ", "Algeria"}, {"EC", "Ecuador"},
    {"EE", "Estonia"}, {"EG", "Egypt"}, {"ER", "Eritrea"}, {"ES", "Spain"}, {"ET", "Ethiopia"}, {"FI", "Finland"},
    {"FJ", "Fiji"}, {"FO", "Faroe Islands"}, {"FR", "France"}, {"GB", "United Kingdom"}, {"GE", "Georgia"},
    {"GH", "Ghana"}, {"GL", "Greenland"}, {"GR", "Greece"}, {"GT", "Guatemala"}, {"HK", "Hong Kong"},
    {"HN", "Honduras"}, {"HR", "Croatia"}, {"HT", "Haiti"}, {"HU", "Hungary"}, {"ID", "Indonesia"},
    {"IE", "Ireland"}, {"IL", "Israel"}, {"IN", "India"}, {"IQ", "Iraq"}, {"IR", "Iran"}, {"IS", "Iceland"},
    {"IT", "Italy"}, {"JO", "Jordan"}, {"JP", "Japan"}, {"KE", "Kenya"}, {"KG", "Kyrgyzstan"}, {"KH", "Cambodia"},
    {"KR", "Korea"}, {"KW", "Kuwait"}, {"KZ", "Kazakhstan"}, {"LA", "Laos"}, {"LB", "Lebanon"},
    {"LI", "Liechtenstein"}, {"LK", "Sri Lanka"}, {"LT", "Lithuania"}, {"LU", "Luxembourg"}, {"LV", "Latvia"},
    {"LY", "Libya"}, {"MA", "Morocco"}, {"ME", "Montenegro"}, {"MG", "Madagascar"}, {"MK", "North Macedonia"},
    {"MM", "Myanmar"}, {"MN", "Mongolia"}, {"MT", "Malta"}, {"MU", "Mauritius"}, {"MV", "Maldives"},
    {"MX", "Mexico"}, {"MY", "Malaysia"}, {"NG", "Nigeria"}, {"NI", "Nicaragua"}, {"NL", "Netherlands"},
    {"NO", "Norway"}, {"NP", "Nepal"}, {"NU", "Niue"}, {"NZ", "New Zealand"}, {"OM", "Oman"}, {"PA", "Panama"},
    {"PE", "Peru"}, {"PG", "Papua New Guinea"}, {"PH", "Philippines"}, {"PK", "Pakistan"}, {"PL", "Poland"},
    {"PR", "Puerto Rico"}, {"PT", "Portugal"}, {"PY", "Paraguay"}, {"QA", "Qatar"}, {"RO", "Romania"},
    {"RS", "Serbia"}, {"RU", "Russia"}, {"RW", "Rwanda"}, {"SA", "Saudi Arabia"}, {"SC", "Seychelles"},
    {"SD", "Sudan"}, {"SE", "Sweden"}, {"SG", "Singapore"}, {"SI", "Slovenia"}, {"SK", "Slovakia"},
    {"SN", "Senegal"}, {"SO", "Somalia"}, {"SS", "South Sudan"}, {"SV", "El Salvador"}, {"SY", "Syria"},
    {"TH", "Thailand"}, {"TJ", "Tajikistan"}, {"TM", "Turkmenistan"}, {"TN", "Tunisia"}, {"TO", "Tonga"},
    {"TR", "Turkey"}, {"TW", "Taiwan"}, {"TZ", "Tanzania"}, {"UA", "Ukraine"}, {"UG", "Uganda"},
    {"US", "United States"}, {"UY", "Uruguay"}, {"UZ", "Uzbekistan"}, {"VE", "Venezuela"}, {"VN", "Vietnam"},
    {"VU", "Vanuatu"}, {"WS", "Samoa"}, {"YE", "Yemen"}, {"ZA", "South Africa"}, {"ZM", "Zambia"},
    {"ZW", "Zimbabwe"},
};

// Looks code up by binary search and gives an empty string when it is absent. The table size is
// taken from the array type, so adding a row needs no other change. A row put out of order can
// make itself or its neighbours unfindable.
template <size_t N>
std::string Find(const Name (&table)[N], const std::string& code)
{
    // The comparison answers whether the entry sorts before the wanted code, which is the order
    // lower_bound needs. It compares whole strings, so "be" comes before "bem" and the two stay
    // distinct.
    const auto it = std::lower_bound(std::begin(table), std::end(table), code,
                                     [](const Name& entry, const std::string& c) { return c.compare(entry.code) > 0; });
    // The search stops at the first entry not below the code, which need not be a match: "xx"
    // stops at "yi" and must still give "". A code past the last row, such as "zz", reaches the
    // end, so that is tested before the entry is read.
    return it != std::end(table) && code == it->code ? it->name : "";
}

// Gives a copy of text in one case, working byte by byte. That is enough for the ASCII codes in
// the tables.
std::string Folded(std::string_view text, bool upper)
{
    std::string out(text);
    // The cast to unsigned char is required: toupper and tolower are undefined for negative values
    // other than EOF, and a plain char above 127 may be negative.
    for (char& c : out)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The locale the environment asks for, as setlocale(LC_ALL, "") would take it.
std::string EnvironmentLocale()
{
    // The order is the precedence: LC_ALL overrides the category's own variable, and LANG is only
    // the fallback.
    for (const char* v : {std::getenv("LC_ALL"), std::getenv("LC_IDENTIFICATION"), std::getenv("LANG")}) {
        // A variable set to an empty string counts as unset. With LC_ALL empty, LC_IDENTIFICATION
        // unset and LANG "pt_BR.UTF-8", the result is "pt_BR.UTF-8".
        if (v && *v)
            return v;
    }
    // With none of the three set the result is empty, which UserLocaleCodes treats like the C
    // locale.
    return "";
}

// The two codes of one locale, in whatever case the source gave them. Either may be empty, and an
// empty code finds no row, so its name comes out empty too.
struct LocaleCodes {
    std::string language;
    std::string country;
};

// The user's language and country codes: from the compiled locale when it is
// installed (it knows aliases), else from the locale's name, language[_COUNTRY][.codeset][@modifier].
LocaleCodes UserLocaleCodes()
{
    // Both codes start empty, and that is what the early return below hands back.
    LocaleCodes codes;
    const std::string name = EnvironmentLocale();
    // These names carry no language or country. The rfind call with position 0 tests only the
    // start of the name, so "C.UTF-8" is caught as well. A name with a slash is turned away here,
    // before it can reach newlocale as a path.
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0 || name.find('/') != std::string::npos)
        return codes;
    // Only the address category is loaded, as it holds the codes wanted, and the process's own
    // locale is left alone. A null result means the locale could not be loaded, and the name is
    // then parsed further down.
    if (locale_t loc = newlocale(LC_ADDRESS_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
        codes.language = nl_langinfo_l(_NL_ADDRESS_LANG_AB, loc);
        // A language without a two-letter code can leave the first field empty; the three-letter
        // one takes its place. The table has rows of both lengths, such as "be" and "bem".
        if (codes.language.empty())
            codes.language = nl_langinfo_l(_NL_ADDRESS_LANG_TERM, loc);
        codes.country = nl_langinfo_l(_NL_ADDRESS_COUNTRY_AB2, loc);
        // The codes were copied into strings above because the text nl_langinfo_l returns belongs
        // to the locale object and may not be used once it is freed.
        freelocale(loc);
        // A locale that names no language is not enough. The parsing below then runs and replaces
        // the country as well, so both codes come from one source.
        if (!codes.language.empty())
            return codes;
    }
    // Cuts off the codeset and modifier, whichever comes first: "pt_BR.UTF-8" and "pt_BR@euro"
    // both leave "pt_BR". With neither present, find_first_of gives npos and substr keeps the
    // whole name.
    const std::string base = name.substr(0, name.find_first_of(".@"));
    const auto underscore = base.find('_');
    // "pt_BR" splits into "pt" and "BR". Without an underscore the position is npos, so "eo"
    // becomes the language whole, and the country must be set to empty separately because npos + 1
    // would wrap to 0.
    codes.language = base.substr(0, underscore);
    codes.country = underscore == std::string::npos ? "" : base.substr(underscore + 1);
    return codes;
}

}  // namespace

namespace sarvo {

// Folds to lower case first, so "PT" finds "Portuguese". The match is on the whole code: "pt_BR"
// finds nothing.
std::string LanguageEnglishName(std::string_view code) { return Find(kLanguages, Folded(code, false)); }

// Folds to upper case, the case of the country table, so "br" finds "Brazil".
std::string CountryEnglishName(std::string_view code) { return Find(kCountries, Folded(code, true)); }

// With LANG as "pt_BR.UTF-8" and the other two variables unset this gives "Portuguese". The codes
// are worked out afresh on each call.
std::string UserLanguageName() { return LanguageEnglishName(UserLocaleCodes().language); }

// Takes the other half of the same codes: "Brazil" for "pt_BR.UTF-8", and empty for a locale such
// as "eo" parsed from its name, which has no country part.
std::string UserCountryName() { return CountryEnglishName(UserLocaleCodes().country); }

}  // namespace sarvo
