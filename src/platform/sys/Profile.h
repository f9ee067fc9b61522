#pragma once
// Profile (INI) files: "[section]" headers and "key=value" lines. Sections
// and keys compare without case (ASCII) and without blanks at their ends;
// values lose blanks at both ends and one pair of enclosing quotes (" or ').
// Lines starting with ';' are comments ('#' is not: it may start a language
// key). A parsed file is kept and reused while the file's size,
// modification time and inode stay the same (ProfileCache), so a change on
// disk shows at the next lookup. Writes replace the file atomically and keep
// every other line; writing an entry that is already there leaves the file
// untouched. A UTF-8 byte-order mark at the start is skipped and kept.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/WinTypes.h"

// Copies the value (or the default; null default means "") into buffer,
// cut to size - 1 bytes without splitting a UTF-8 character. Returns the
// number of bytes copied. With section null: every section name, each
// terminated, the list ending with an extra terminator; with key null: every
// key of the section likewise.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* fileName);
// The value's leading decimal integer (sign allowed); def when the key is
// missing, 0 when the value has no digits.
UINT GetPrivateProfileInt(const char* section, const char* key, INT def, const char* fileName);
// Sets key=value in the section, creating the section and the file when
// needed. value null deletes the key; key null deletes the whole section.
// FALSE when the file cannot be read or replaced (missing directory,
// read-only file)
// or the entry cannot be written as a line that reads back (line breaks, '='
// in a key, a key starting with ';' or '[', ']' in a section name).
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

namespace sarvo {

// Sets many keys of one section with a single replacement of the file, in
// the order given: entries already there with that value are skipped (a file
// where nothing changes is left untouched) and entries that cannot be written
// as a line are left out. FALSE when the file cannot be read or replaced.
BOOL WriteProfileEntries(const char* section, const std::vector<std::pair<std::string, std::string>>& entries,
                         const char* fileName);

}  // namespace sarvo

#define GetPrivateProfileStringA GetPrivateProfileString
#define GetPrivateProfileIntA GetPrivateProfileInt
#define WritePrivateProfileStringA WritePrivateProfileString
