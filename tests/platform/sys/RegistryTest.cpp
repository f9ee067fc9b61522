/*
 * Exercises the Windows registry calls on top of a store kept in an SQLite file inside the
 * fixture's scratch directory. Tests open or create a key, pass its handle to the value calls and
 * close it again. Closing a handle does not close the database, so CloseRegistryDatabases is
 * called where values must be read afresh from disk. The last tests bring in further processes:
 * two writers at once, a child that exits without closing the database, and a reader that may not
 * write.
 */
#include "platform/sys/Registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../support/ChildProcess.h"
#include "../../support/ScratchDir.h"

using sarvo::test::ScratchDir;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // Opens the key, or creates it with any missing parents; disposition tells which happened. The
    // caller owns the handle and must close it. A failure is recorded with EXPECT, as the ASSERT
    // macros cannot be used in a function that returns a value.
    HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition),
                  ERROR_SUCCESS);
        return key;
    }

    LONG SetString(HKEY key, const char* name, const char* text)
    {
        // The stored size includes the terminator, so "blue" takes 5 bytes.
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>(std::strlen(text) + 1));
    }

    LONG SetDword(HKEY key, const char* name, DWORD value)
    {
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

    // Type and bytes of a value, or the error.
    LONG Query(HKEY key, const char* name, DWORD* type, std::string* bytes)
    {
        // The first call passes no buffer and only learns the size; the second fetches that many
        // bytes.
        DWORD size = 0;
        LONG rc = RegQueryValueEx(key, name, nullptr, type, nullptr, &size);
        if (rc != ERROR_SUCCESS)
            return rc;
        bytes->assign(size, '\0');
        return RegQueryValueEx(key, name, nullptr, type, reinterpret_cast<BYTE*>(bytes->data()), &size);
    }

    // Any failure to open counts as absent, not only a missing key. The handle is closed at once,
    // so asking leaves nothing open.
    bool Exists(HKEY root, const char* path)
    {
        HKEY key = nullptr;
        const LONG rc = RegOpenKeyEx(root, path, 0, KEY_READ, &key);
        if (rc == ERROR_SUCCESS)
            RegCloseKey(key);
        return rc == ERROR_SUCCESS;
    }

    ScratchDir dir;
};

}  // namespace

TEST_F(RegistryTest, ValuesOfEachTypeRoundTrip)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Sarvo\\Demo");
    // The zero byte at the front would cut the data to nothing if it were handled as text on the
    // way.
    const BYTE blob[] = {0, 1, 2, 255};
    ASSERT_EQ(SetString(key, "title", "Grüße"), ERROR_SUCCESS);
    // The 7 bytes are the six characters and the terminator. The name in percent signs must come
    // back as written, not expanded.
    ASSERT_EQ(RegSetValueEx(key, "path", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%HOME%"), 7),
              ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, "width", 640), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    // Null data is accepted together with size 0 and must read back as a value that exists but is
    // empty.
    ASSERT_EQ(RegSetValueEx(key, "empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);

    // Numbers are stored as raw little-endian bytes: 640 is 0x0280, which gives 80 02 00 00.
    struct Case {
        const char* name;
        DWORD type;
        std::string bytes;
    } cases[] = {
        {"title", REG_SZ, std::string("Grüße", std::strlen("Grüße") + 1)},
        {"path", REG_EXPAND_SZ, std::string("%HOME%", 7)},
        {"width", REG_DWORD, std::string("\x80\x02\0\0", 4)},
        {"blob", REG_BINARY, std::string("\0\1\2\xff", 4)},
        {"empty", REG_BINARY, std::string()},
    };
    for (const Case& c : cases) {
        DWORD type = REG_NONE;
        std::string bytes;
        ASSERT_EQ(Query(key, c.name, &type, &bytes), ERROR_SUCCESS) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, KeysAndValueNamesCompareWithoutCase)
{
    DWORD disposition = 0;
    // The disposition describes the last part of the path; the missing "Software" above it is
    // created along the way.
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Sarvo", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(SetString(key, "Skin", "blue"), ERROR_SUCCESS);
    RegCloseKey(key);

    HKEY again = Create(HKEY_CURRENT_USER, "SOFTWARE\\sarvo", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    DWORD type = 0;
    std::string bytes;
    ASSERT_EQ(Query(again, "SKIN", &type, &bytes), ERROR_SUCCESS);
    EXPECT_STREQ(bytes.c_str(), "blue");
    RegCloseKey(again);

    // Empty parts of a path are ignored; the spelling of the first creation stays.
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, "\\software\\\\SARVO\\"));
    HKEY parent = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software", 0, KEY_READ, &parent), ERROR_SUCCESS);
    char name[64];
    DWORD size = sizeof name;
    ASSERT_EQ(RegEnumKeyEx(parent, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Sarvo");
    // The size goes in as the buffer's capacity and comes out as the name's length without the
    // terminator. It has to be set again before the next call.
    EXPECT_EQ(size, 5u);
    size = sizeof name;
    // Index 1 is past the end, so the other spellings used above did not create a second key.
    EXPECT_EQ(RegEnumKeyEx(parent, 1, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(parent);
}

TEST_F(RegistryTest, SettingAValueReplacesItsType)
{
    HKEY key = Create(HKEY_CURRENT_USER, "App");
    ASSERT_EQ(SetString(key, "size", "large"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, "size", 7), ERROR_SUCCESS);
    DWORD type = 0;
    std::string bytes;
    ASSERT_EQ(Query(key, "size", &type, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    // The old text took 6 bytes, so 4 shows that the data was replaced as a whole along with the
    // type.
    EXPECT_EQ(bytes.size(), 4u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, QueryReportsSizesAndMissingValues)
{
    HKEY key = Create(HKEY_CURRENT_USER, "App");
    const std::string text(300, 'x');
    ASSERT_EQ(SetString(key, "long", text.c_str()), ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 260;
    BYTE buffer[260];
    // 300 characters and the terminator make 301 bytes, more than the 260 offered. The call fails
    // but still reports type and needed size, so that a caller can try again with a larger buffer.
    EXPECT_EQ(RegQueryValueEx(key, "long", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 301u);
    EXPECT_EQ(type, REG_SZ);

    size = 0;
    // Without a buffer the same call is a plain size query and succeeds; a buffer without a size
    // is an error, as its capacity would be unknown.
    EXPECT_EQ(RegQueryValueEx(key, "long", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 301u);
    EXPECT_EQ(RegQueryValueEx(key, "long", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueEx(key, "absent", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);

    // The unnamed value: null and empty names are the same.
    ASSERT_EQ(SetString(key, nullptr, "default"), ERROR_SUCCESS);
    std::string bytes;
    ASSERT_EQ(Query(key, "", &type, &bytes), ERROR_SUCCESS);
    EXPECT_STREQ(bytes.c_str(), "default");
    RegCloseKey(key);
}

TEST_F(RegistryTest, OpenFailsForMissingKeysAndBadHandles)
{
    // Starts as something other than null, to show that a failed open clears the output.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "No\\Such\\Key", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);

    HKEY made = Create(HKEY_CURRENT_USER, "Here");
    ASSERT_EQ(RegCloseKey(made), ERROR_SUCCESS);
    // A closed handle must be recognised as such by the calls below, instead of reaching some
    // other key.
    EXPECT_EQ(RegCloseKey(made), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetDword(made, "x", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyEx(made, "sub", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegFlushKey(made), ERROR_INVALID_HANDLE);
    // The predefined roots are valid handles without having been opened.
    EXPECT_EQ(RegFlushKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ReadOnlyHandleCannotWrite)
{
    // RegOpenKeyEx does not create keys, so this one must exist beforehand.
    RegCloseKey(Create(HKEY_CURRENT_USER, "App"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "App", 0, KEY_READ, &key), ERROR_SUCCESS);
    // The rights asked for at opening stay with the handle, and KEY_READ does not include setting
    // values.
    EXPECT_EQ(SetDword(key, "x", 1), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(RegistryTest, RootsAreSeparate)
{
    HKEY user = Create(HKEY_CURRENT_USER, ".txt");
    ASSERT_EQ(SetString(user, nullptr, "user"), ERROR_SUCCESS);
    RegCloseKey(user);
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, ".txt"));
    // RegSetValue creates the missing keys along the path and sets the last one's unnamed value.
    // The length 0 is not used to cut the text.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".txt\\shell\\open\\ddeexec", REG_SZ, "[open(\"%1\")]", 0),
              ERROR_SUCCESS);
    char text[64];
    LONG size = sizeof text;
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".txt\\shell\\open\\ddeexec", text, &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "[open(\"%1\")]");
    // The size counts the 12 characters and the terminator.
    EXPECT_EQ(size, 13);
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeSubtreeAndNothingElse)
{
    // The names to be kept all begin with "Doc" without lying below it. "Doc]x" is the closest
    // call: "]" comes right after the backslash in ASCII, so a range over names with its upper end
    // one too far would take it along.
    for (const char* path : {"Doc\\shell\\open\\ddeexec\\Application", "Doc\\shell\\print", "Doc2\\x", "Doc]x",
                             "Docs"}) {
        HKEY key = Create(HKEY_CLASSES_ROOT, path);
        SetString(key, "v", path);
        RegCloseKey(key);
    }
    // Opened before the deletion, to see what becomes of a handle whose key disappears under it.
    HKEY held = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "doc\\shell", 0, KEY_ALL_ACCESS, &held), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "DOC"), ERROR_SUCCESS);
    for (const char* gone : {"Doc", "Doc\\shell", "Doc\\shell\\open\\ddeexec\\Application", "Doc\\shell\\print"})
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, gone)) << gone;
    for (const char* kept : {"Doc2\\x", "Doc]x", "Docs"})
        EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, kept)) << kept;

    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "Doc"), ERROR_FILE_NOT_FOUND);
    // The handle itself is still open, so the error differs from that of a closed one, and it
    // still has to be closed below.
    EXPECT_EQ(SetDword(held, "x", 1), ERROR_KEY_DELETED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyEx(held, "new", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_KEY_DELETED);
    RegCloseKey(held);
    // An empty path names the root itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, ValuesPersistInTheNamedDatabaseFile)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Persist");
    ASSERT_EQ(SetDword(key, "n", 42), ERROR_SUCCESS);
    RegCloseKey(key);
    // Without this the later reads could be served by the connection that made the write, which
    // would prove little about the file.
    sarvo::CloseRegistryDatabases();
    EXPECT_EQ(sarvo::RegistryDatabasePath(), dir.Path("registry.sqlite"));

    // Another database does not see it; the first one still does.
    setenv("SARVO_REGISTRY", dir.Path("other.sqlite").c_str(), 1);
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, "Persist"));
    // No database is closed between these switches, so changing the variable alone must redirect
    // the next call.
    setenv("SARVO_REGISTRY", dir.Path("registry.sqlite").c_str(), 1);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Persist", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    std::string bytes;
    ASSERT_EQ(Query(key, "n", &type, &bytes), ERROR_SUCCESS);
    // 42 is 0x2a, with the lowest byte first.
    EXPECT_EQ(bytes, std::string("\x2a\0\0\0", 4));
    RegCloseKey(key);
}

TEST_F(RegistryTest, DefaultDatabaseLivesInTheUserConfigDirectory)
{
    // The variable takes precedence over the default location, so it has to go before that can be
    // tested.
    unsetenv("SARVO_REGISTRY");
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied, because the pointer from getenv may no longer be valid once the environment changes.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_CONFIG_HOME", dir.Path("config").c_str(), 1);
    EXPECT_EQ(sarvo::RegistryDatabasePath(), dir.Path("config/sarvo/registry.sqlite"));
    // With this variable gone, the path falls back to ".config" below the home directory.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", dir.Path("home").c_str(), 1);
    EXPECT_EQ(sarvo::RegistryDatabasePath(), dir.Path("home/.config/sarvo/registry.sqlite"));
    // Nothing below "home" has been made yet, so creating a key must also create the directories
    // leading to the file.
    HKEY key = Create(HKEY_CURRENT_USER, "Where");
    RegCloseKey(key);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("home/.config/sarvo/registry.sqlite")));

    // The environment belongs to the whole process, so later tests would otherwise inherit these
    // paths. If the variable was not set before, it stays unset.
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(RegistryTest, UnusableDatabaseGivesAnErrorNotACrash)
{
    // A directory cannot be opened as a database file. The test asks for some error and a null
    // handle, without fixing which error.
    setenv("SARVO_REGISTRY", dir.path().c_str(), 1);  // a directory
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, "App", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kWrites = 150;
    // An SQLite connection must not be carried over a fork, so the children have to open their own
    // although they inherit this one.
    RegCloseKey(Create(HKEY_CURRENT_USER, "Shared"));  // the parent's connection is open across the fork

    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            int failures = 0;
            for (int i = 0; i < kWrites; ++i) {
                HKEY key = nullptr;
                const std::string sub = "Shared\\p" + std::to_string(c);
                // The key is opened anew in every round, so key creation and value writes of both
                // children interleave.
                if (RegCreateKeyEx(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                   nullptr) != ERROR_SUCCESS) {
                    ++failures;
                    continue;
                }
                const std::string name = "v" + std::to_string(i);
                // The comparison yields 1 for a failed write, so failures adds up over the rounds.
                failures += SetDword(key, name.c_str(), static_cast<DWORD>(i)) != ERROR_SUCCESS;
                RegCloseKey(key);
                HKEY shared = nullptr;
                RegOpenKeyEx(HKEY_CURRENT_USER, "Shared", 0, KEY_ALL_ACCESS, &shared);
                // The child's number is part of the name: both write into the same key, but
                // neither replaces a value of the other.
                const std::string both = "c" + std::to_string(c) + "_" + std::to_string(i);
                failures += SetDword(shared, both.c_str(), 1) != ERROR_SUCCESS;
                RegCloseKey(shared);
            }
            // A failed expectation inside the child would not reach the parent's test result, so
            // the outcome travels as the exit status.
            _exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // The parent counts through a fresh connection rather than the one opened before the fork.
    sarvo::CloseRegistryDatabases();
    HKEY shared = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Shared", 0, KEY_READ, &shared), ERROR_SUCCESS);
    int found = 0;
    for (int c = 0; c < 2; ++c) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(shared, ("p" + std::to_string(c)).c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
        for (int i = 0; i < kWrites; ++i) {
            DWORD value = 0;
            DWORD size = sizeof value;
            // Counts a value only if it is present and holds the number of its round; the shared
            // values below are checked for presence alone.
            found += RegQueryValueEx(key, ("v" + std::to_string(i)).c_str(), nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
                     value == static_cast<DWORD>(i);
            // The previous query wrote to size, so the capacity has to be set again.
            size = sizeof value;
            found += RegQueryValueEx(shared, ("c" + std::to_string(c) + "_" + std::to_string(i)).c_str(), nullptr,
                                     nullptr, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS;
        }
        RegCloseKey(key);
    }
    RegCloseKey(shared);
    // Two children write two values in each of 150 rounds, 600 in all. A single lost one lowers
    // the count.
    EXPECT_EQ(found, 4 * kWrites);
}

namespace {

// Writes one value of each kind in both roots; false when one failed.
bool WriteSample()
{
    HKEY key = nullptr;
    // ERROR_SUCCESS is 0, so any other result takes this branch.
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Whole", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
        return false;
    const DWORD number = 42;
    const BYTE blob[] = {9, 0, 8};
    // The chain stops at the first failed write, but the key is closed in either case. Size 6 is
    // "words" with its terminator.
    bool ok = RegSetValueEx(key, "text", 0, REG_SZ, reinterpret_cast<const BYTE*>("words"), 6) == ERROR_SUCCESS &&
              RegSetValueEx(key, "number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4) ==
                  ERROR_SUCCESS &&
              RegSetValueEx(key, "blob", 0, REG_BINARY, blob, sizeof blob) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok && RegSetValue(HKEY_CLASSES_ROOT, ".whole", REG_SZ, "Whole.Document", 0) == ERROR_SUCCESS;
}

// The sample as read back: "type:bytes" per value, "missing" where absent.
std::string ReadSample()
{
    std::string seen;
    HKEY key = nullptr;
    const bool open = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Whole", 0, KEY_READ, &key) == ERROR_SUCCESS;
    for (const char* name : {"text", "number", "blob"}) {
        BYTE bytes[16] = {};
        DWORD size = sizeof bytes;
        DWORD type = 0;
        // Tests open first, since key is null when opening failed. Building the string from
        // pointer and size keeps the zero bytes inside the values.
        if (open && RegQueryValueEx(key, name, nullptr, &type, bytes, &size) == ERROR_SUCCESS)
            seen += std::to_string(type) + ":" + std::string(reinterpret_cast<char*>(bytes), size) + "|";
        else
            seen += "missing|";
    }
    if (open)
        RegCloseKey(key);
    char text[32] = {};
    LONG size = sizeof text;
    // This last part is added as plain text up to its terminator, without type or separator.
    seen += RegQueryValue(HKEY_CLASSES_ROOT, ".whole", text, &size) == ERROR_SUCCESS ? text : "missing";
    return seen;
}

using namespace std::string_literals;
// The s suffix keeps the zero bytes; an ordinary literal would end after "words". The numbers are
// the type codes: 1 for text, 4 for a DWORD, 3 for binary.
const std::string kSample = "1:words\0|4:\x2a\0\0\0|3:\x09\0\x08|Whole.Document"s;

std::vector<std::string> DirectoryNames(const std::string& dir)
{
    std::vector<std::string> names;
    // The order of a directory listing is unspecified, so the names are sorted for the
    // comparisons.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(RegistryTest, AfterACleanExitTheDatabaseFileAloneHoldsEveryValue)
{
    struct Case {
        const char* name;
        bool otherProcessKeepsItOpen;
    } cases[] = {{"last user", false}, {"another process still has it open", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;  // its own database
        const std::string file = scratch.Path("registry.sqlite");
        // Closing the handle leaves this process's database connection open, so the child will not
        // be the last user when it exits.
        if (c.otherProcessKeepsItOpen)
            RegCloseKey(Create(HKEY_CURRENT_USER, "Held"));
        // The child ends by returning from main, without closing anything itself.
        const sarvo::test::ChildResult child = sarvo::test::RunInChild(
            [] { return WriteSample() ? "written" : "failed"; }, {.unprivileged = false, .reachable = "", .exitNormally = true});
        ASSERT_TRUE(child.exited) << child.errors;
        ASSERT_EQ(child.output, "written");
        // SQLite removes its journal files when the last connection closes. With the parent still
        // connected they may remain, so the listing is checked only in the other case.
        if (!c.otherProcessKeepsItOpen) {
            EXPECT_EQ(DirectoryNames(scratch.path()), std::vector<std::string>{"registry.sqlite"});
        }

        ScratchDir backup;
        // Only the main file is copied. A value still waiting in the write-ahead journal would be
        // missing from the copy and show up as "missing" below.
        std::filesystem::copy_file(file, backup.Path("registry.sqlite"));
        // Drops connections to the earlier database, so that the sample is read from the copied
        // file.
        sarvo::CloseRegistryDatabases();
        EXPECT_EQ(ReadSample(), kSample);
    }
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenIsReadAndRefusesEveryChange)
{
    // Permission bits bind only an unprivileged user: the reading child is one.
    // A reader that may make the journal's index beside the file does, and
    // so sees what a writer with more rights adds while it reads.
    struct Case {
        const char* name;
        std::filesystem::perms directory;
        std::vector<std::string> filesAfter;
    } cases[] = {
        {"file and directory read-only", std::filesystem::perms(0555), {"registry.sqlite"}},
        {"file read-only in a writable directory", std::filesystem::perms(0777),
         {"registry.sqlite", "registry.sqlite-shm", "registry.sqlite-wal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const std::string file = scratch.Path("registry.sqlite");
        ASSERT_TRUE(WriteSample());
        // Closing the last connection moves the journal's content into the main file, so the bytes
        // saved next are complete and no journal files are left over.
        sarvo::CloseRegistryDatabases();
        const std::string before = ScratchDir::Read(file);
        // The file's mode is set first and the directory's last; the directory's mode decides
        // whether files can be added beside it.
        std::filesystem::permissions(file, std::filesystem::perms(0444));
        std::filesystem::permissions(scratch.path(), c.directory);

        const sarvo::test::ChildResult child = sarvo::test::RunInChild(
            [] {
                std::string seen = ReadSample() + "\n";
                HKEY key = nullptr;
                const DWORD one = 1;
                // This opens an existing key with full access and must succeed even in a store
                // that cannot be written; the refusal comes with the first change.
                seen += std::to_string(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Whole", 0, nullptr, 0,
                                                      KEY_ALL_ACCESS, nullptr, &key, nullptr)) + " ";
                seen += std::to_string(RegSetValueEx(key, "text", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one),
                                                     4)) + " ";
                seen += std::to_string(RegDeleteValue(key, "number")) + " ";
                RegCloseKey(key);
                HKEY made = nullptr;
                seen += std::to_string(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\New", 0, nullptr, 0,
                                                      KEY_ALL_ACCESS, nullptr, &made, nullptr)) + " ";
                // Would take the sample away with its whole subtree, so reading it again
                // afterwards shows that the refusal had no partial effect.
                seen += std::to_string(RegDeleteKey(HKEY_CURRENT_USER, "Software")) + "\n";
                return seen + ReadSample();
            },
            {.unprivileged = true, .reachable = file, .exitNormally = false});
        // If the child could not be set up as an unprivileged user, the result would say nothing
        // about permissions.
        if (!child.skipped.empty()) {
            GTEST_SKIP() << child.skipped;
        }
        ASSERT_TRUE(child.exited) << child.errors;
        // Opening the existing key works; every change is refused.
        EXPECT_EQ(child.output, kSample + "\n0 5 5 5 5\n" + kSample);
        // The reader is told on its error output that the store is read-only. Finding the same
        // position from the front and from the back means it is said exactly once, although four
        // changes were refused.
        EXPECT_NE(child.errors.find("read-only"), std::string::npos) << child.errors;
        EXPECT_EQ(child.errors.find("read-only"), child.errors.rfind("read-only")) << child.errors;
        EXPECT_EQ(ScratchDir::Read(file), before);
        // In the read-only directory no journal files can be made, so the database stays alone. In
        // the writable one the reader creates them and they remain, as it cannot fold them into
        // the file.
        EXPECT_EQ(DirectoryNames(scratch.path()), c.filesAfter);
    }
}
