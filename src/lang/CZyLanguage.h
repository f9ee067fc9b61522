#pragma once
// The texts of the current language, from directory/<language>.lang (an INI
// file: section "SYS" describes the language, section "language" holds the
// texts). Missing keys stand for themselves and are recorded under "miss":
// gathered and written together (LanguageMisses), at the latest when the
// language changes or the table is destroyed.

#include <string>
#include <vector>

class CZyLanguage {
public:
    // What a language file says about itself (section "SYS").
    struct LanguageInfo {
        std::string displayName = "english";  // LANGUAGE
        int languageId = 9;                    // LANGUAGEID
        int subLanguageId = 1;                 // SUBLANG
        std::string languageCode = "enu";      // LANGCODE
        int codePage = 1252;                   // CODEPAGE
    };

    // Takes the directory from g_Setting (which must exist) and lists the
    // languages; opens no file.
    CZyLanguage();
    CZyLanguage(const CZyLanguage&) = default;
    CZyLanguage& operator=(const CZyLanguage&) = default;
    ~CZyLanguage();

    void SearchLanguageFiles();
    // Switches only when directory/<name><extension> exists.
    void SetLanguage(std::string name);
    // SetLanguage with the settings' language name.
    void SetLanguage();
    std::string& GetLanguage() { return language; }

    // The reference is to one shared result string, valid until the next
    // GetString on this object.
    std::string& GetString(std::string section, std::string key);
    std::string& GetString(std::string key);
    // 0 when no language is set; all ones when the key is missing or empty.
    unsigned int GetInt(std::string section, std::string key);
    void reportMiss(std::string key);
    void RefreshLanguage() {}
    static char* AsciiToUnicode(const std::string& text);

    // The current language's file.
    const std::string& FilePath() const;

    int charSet = 1;
    std::string result;
    std::vector<std::string> languages;
    std::string directory;
    std::string language = "english";
    LanguageInfo description;
    std::string extension = ".lang";

private:
    // FilePath's last result and what it was made from (the fields above are
    // public and may change between lookups).
    mutable std::string m_filePath;
    mutable std::string m_pathDirectory;
    mutable std::string m_pathLanguage;
    mutable std::string m_pathExtension;
};
