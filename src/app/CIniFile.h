#pragma once
// A whole INI file in memory: sections in file order, each with ordered
// name/value pairs and comments, plus the comments before the first section.
// Positions count from 0; -1 means absent. A section name that repeats
// always refers to its first occurrence.

#include <string>
#include <vector>

class CIniFile {
public:
    struct key {
        std::vector<std::string> names;
        std::vector<std::string> values;
        std::vector<std::string> comments;
    };

    // A relative path is taken inside the application directory.
    explicit CIniFile(std::string path = "");
    virtual ~CIniFile() = default;

    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& Path() const { return m_path; }

    // Adds the file's content to the model; false when the file cannot be
    // opened, when a line starts with a character that is not printable, or
    // when no section was read.
    bool ReadFile();
    // Replaces the file with the model (all or nothing: a failed or
    // interrupted write leaves the previous file as it was).
    bool WriteFile();
    void Clear();

    void CaseSensitive() { m_caseInsensitive = false; }
    void CaseInsensitive() { m_caseInsensitive = true; }

    int FindKey(std::string keyName) const;
    int FindValue(int keyIndex, std::string valueName) const;
    std::string GetValue(std::string keyName, std::string valueName, std::string defValue = "") const;
    bool SetValue(std::string keyName, std::string valueName, std::string value, bool create = true);
    bool DeleteValue(std::string keyName, std::string valueName);
    int AddKeyName(std::string keyName);
    void AddHeaderComment(std::string comment);
    void AddKeyComment(std::string keyName, std::string comment);

    // The model, for callers that walk it.
    int NumKeys() const { return static_cast<int>(m_names.size()); }
    std::string KeyName(int keyIndex) const;
    int NumValues(int keyIndex) const;
    std::string ValueName(int keyIndex, int valueIndex) const;
    std::string ValueAt(int keyIndex, int valueIndex) const;
    const std::vector<std::string>& HeaderComments() const { return m_comments; }
    std::vector<std::string> KeyComments(int keyIndex) const;

    // The written form of the model.
    std::string Text() const;

private:
    bool NamesMatch(const std::string& a, const std::string& b) const;

    bool m_caseInsensitive = true;
    std::string m_path;
    std::vector<key> m_keys;
    std::vector<std::string> m_names;
    std::vector<std::string> m_comments;
};
