/*
 * Reads INI text into memory, answers lookups by name or index, and turns the model back into
 * text. ReadFile feeds lines through the same adding and setting calls that callers use, so a file
 * merges into whatever the model already holds. Section names and section bodies sit in two
 * parallel lists that grow and are cleared together, so one index serves both.
 */
#include "app/CIniFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/Path.h"
#include "platform/sys/Process.h"
#include "platform/sys/RegularFile.h"

namespace {

// Strips spaces only; tabs stay. Text made of nothing but spaces becomes empty.
std::string TrimSpaces(const std::string& text)
{
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::string();
    const auto end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

// INI files larger than this are not read.
constexpr size_t kMaxIniBytes = size_t(64) << 20;

// Whether the line starts with a printable character of UTF-8 text; code is
// that character's code, or the first byte's where no character is encoded
// there (a stray byte, a cut, overlong or surrogate sequence). Controls, the
// byte-order mark and noncharacters are not printable.
bool StartsPrintable(const std::string& line, int& code)
{
    // Reading past the end gives 0, which fails the continuation-byte check below, so a cut
    // sequence needs no length test of its own.
    const auto byte = [&line](size_t i) { return i < line.size() ? static_cast<unsigned char>(line[i]) : 0u; };
    const unsigned lead = byte(0);
    code = static_cast<int>(lead);
    if (lead < 0x80)
        return lead >= 0x20 && lead < 0x7F;
    // Length and the allowed range of the second byte, by lead byte.
    size_t length;
    // Four lead bytes narrow the second byte's range: E0 and F0 to shut out overlong forms, ED
    // surrogates, and F4 values above U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return false;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    // The shift leaves just the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
    unsigned value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const unsigned next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return false;
        value = value << 6 | (next & 0x3F);
    }
    // Set only once the whole sequence has proved valid, so the earlier returns report the lead
    // byte.
    code = static_cast<int>(value);
    const bool control = value < 0xA0;
    // The mask catches the last two code points of every plane, such as U+FFFF and U+1FFFE.
    const bool noncharacter = (value >= 0xFDD0 && value <= 0xFDEF) || (value & 0xFFFE) == 0xFFFE;
    return !control && !noncharacter && value != 0xFEFF;
}

}  // namespace

CIniFile::CIniFile(std::string path)
{
    if (sarvo::IsAbsolutePath(path)) {
        m_path = std::move(path);
    } else {
        // The settings object may not exist yet, in which case the executable's directory is used.
        // Only the constructor resolves paths; SetPath stores its argument unchanged.
        const std::string dir = g_Setting ? g_Setting->getExePath() : sarvo::ExecutableDirectory();
        m_path = sarvo::JoinPath(dir, path);
    }
}

bool CIniFile::NamesMatch(const std::string& a, const std::string& b) const
{
    if (!m_caseInsensitive)
        return a == b;
    if (a.size() != b.size())
        return false;
    // Folds case byte by byte. The casts are needed because tolower is undefined for negative char
    // values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool CIniFile::ReadFile()
{
    const std::optional<std::string> text = sarvo::ReadRegularFile(sarvo::ToNativePath(m_path), kMaxIniBytes);
    if (!text)
        return false;
    std::string keyName;
    for (size_t start = 0, end; start < text->size(); start = end + 1) {
        // Clamping to the text's size lets a last line without a newline be read; start then
        // passes the end and the loop stops.
        end = std::min(text->find('\n', start), text->size());
        std::string line = text->substr(start, end - start);
        // Must come before the empty test, or a blank line ending in CR LF would fail the
        // printable check on its CR.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // Stops the whole read, but what earlier lines added stays in the model. A leading tab
        // fails here, a leading space does not.
        if (int code; !StartsPrintable(line, code)) {
            std::printf("Failing on char %d\n", code);
            return false;
        }
        // The first of these characters decides the kind of line: "a=b;c" sets a to "b;c", while
        // "a;b=c" is the comment "b=c".
        const auto pos = line.find_first_of(";#[=");
        if (pos == std::string::npos)
            continue;
        switch (line[pos]) {
        case '[': {
            // The last bracket closes the name, so "[a]b]" names "a]b". Without one the line is
            // ignored and later pairs still go to the previous section.
            const auto close = line.rfind(']');
            if (close != std::string::npos && close > pos) {
                keyName = line.substr(pos + 1, close - pos - 1);
                // A repeated heading gets an entry of its own, but its pairs go to the first
                // section of that name, because SetValue looks it up again.
                AddKeyName(keyName);
            }
            break;
        }
        case '=':
            // Pairs ahead of any heading go to a section with an empty name, created on demand. A
            // repeated value name keeps its position and takes the last value.
            SetValue(keyName, TrimSpaces(line.substr(0, pos)), TrimSpaces(line.substr(pos + 1)), true);
            break;
        default:
            if (m_names.empty())
                AddHeaderComment(line.substr(pos + 1));
            else
                AddKeyComment(keyName, line.substr(pos + 1));
            break;
        }
    }
    return !m_names.empty();
}

std::string CIniFile::Text() const
{
    std::string text;
    for (const std::string& comment : m_comments)
        text += ";" + comment + "\n";
    if (!m_comments.empty())
        text += "\n";
    for (size_t k = 0; k < m_keys.size(); ++k) {
        text += "[" + m_names[k] + "]\n";
        // Comments are written ahead of the pairs, wherever they stood among them when read.
        for (const std::string& comment : m_keys[k].comments)
            text += ";" + comment + "\n";
        for (size_t v = 0; v < m_keys[k].names.size(); ++v)
            text += m_keys[k].names[v] + "=" + m_keys[k].values[v] + "\n";
        text += "\n";
    }
    return text;
}

bool CIniFile::WriteFile() { return sarvo::ReplaceFileAtomically(m_path, Text()); }

void CIniFile::Clear()
{
    m_names.clear();
    m_keys.clear();
    m_comments.clear();
}

int CIniFile::FindKey(std::string keyName) const
{
    for (size_t k = 0; k < m_names.size(); ++k)
        if (NamesMatch(m_names[k], keyName))
            return static_cast<int>(k);
    return -1;
}

int CIniFile::FindValue(int keyIndex, std::string valueName) const
{
    // Also catches the -1 of a failed FindKey, so callers can chain the two lookups without a
    // check between them.
    if (keyIndex < 0 || keyIndex >= NumKeys())
        return -1;
    const key& section = m_keys[keyIndex];
    for (size_t v = 0; v < section.names.size(); ++v)
        if (NamesMatch(section.names[v], valueName))
            return static_cast<int>(v);
    return -1;
}

std::string CIniFile::GetValue(std::string keyName, std::string valueName, std::string defValue) const
{
    const int k = FindKey(keyName);
    const int v = FindValue(k, valueName);
    // An absent section gives v = -1 too, so m_keys is indexed only when both lookups succeeded.
    return v < 0 ? defValue : m_keys[k].values[v];
}

// Replaces an existing value whatever create says; create only decides whether a missing section
// or name is added.
bool CIniFile::SetValue(std::string keyName, std::string valueName, std::string value, bool create)
{
    int k = FindKey(keyName);
    if (k < 0) {
        if (!create)
            return false;
        k = AddKeyName(keyName);
    }
    const int v = FindValue(k, valueName);
    if (v >= 0) {
        m_keys[k].values[v] = std::move(value);
        return true;
    }
    if (!create)
        return false;
    m_keys[k].names.push_back(std::move(valueName));
    m_keys[k].values.push_back(std::move(value));
    return true;
}

bool CIniFile::DeleteValue(std::string keyName, std::string valueName)
{
    const int k = FindKey(keyName);
    const int v = FindValue(k, valueName);
    if (v < 0)
        return false;
    // Names and values pair up by position, so both lists must lose the same index. Later values
    // move down by one.
    m_keys[k].names.erase(m_keys[k].names.begin() + v);
    m_keys[k].values.erase(m_keys[k].values.begin() + v);
    return true;
}

// Does not look for an existing section of that name; SetValue does so before calling.
int CIniFile::AddKeyName(std::string keyName)
{
    m_names.push_back(std::move(keyName));
    m_keys.emplace_back();
    return NumKeys() - 1;
}

void CIniFile::AddHeaderComment(std::string comment) { m_comments.push_back(std::move(comment)); }

void CIniFile::AddKeyComment(std::string keyName, std::string comment)
{
    // A comment for an absent section is dropped.
    const int k = FindKey(keyName);
    if (k >= 0)
        m_keys[k].comments.push_back(std::move(comment));
}

std::string CIniFile::KeyName(int keyIndex) const
{
    return keyIndex >= 0 && keyIndex < NumKeys() ? m_names[keyIndex] : std::string();
}

int CIniFile::NumValues(int keyIndex) const
{
    return keyIndex >= 0 && keyIndex < NumKeys() ? static_cast<int>(m_keys[keyIndex].names.size()) : 0;
}

std::string CIniFile::ValueName(int keyIndex, int valueIndex) const
{
    // NumValues is 0 for a bad section index, so this one test covers both indices.
    return valueIndex >= 0 && valueIndex < NumValues(keyIndex) ? m_keys[keyIndex].names[valueIndex] : std::string();
}

std::string CIniFile::ValueAt(int keyIndex, int valueIndex) const
{
    return valueIndex >= 0 && valueIndex < NumValues(keyIndex) ? m_keys[keyIndex].values[valueIndex] : std::string();
}

std::vector<std::string> CIniFile::KeyComments(int keyIndex) const
{
    return keyIndex >= 0 && keyIndex < NumKeys() ? m_keys[keyIndex].comments : std::vector<std::string>();
}
