/*
 * Checks ZyAppPref, which keeps typed preferences in a registry, both through its own calls and by
 * looking at what is stored. The fixture starts the library, gives pref a description whose
 * prefKey decides where values go, and stops the library afterwards. Stored and StoreRaw bypass
 * ZyAppPref, so a test can see the exact type and bytes, or plant a value of the wrong shape. The
 * last tests cover a growing string shared with another process, the store after shutdown and a
 * read-only store.
 */
#include "frame/ZyAppPref.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/ScratchDir.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "platform/sys/Registry.h"

namespace {

const char* const kPrefKey = "Software\\Maker\\Demo";

class ZyAppPrefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitSarvo();
        // A local is enough, as SetAppInfo copies the description; DescriptionIsCopiedAndNumbered
        // relies on the same.
        _AppInfo info;
        info.prefKey = kPrefKey;
        info.installKey = "Software\\Maker\\DemoInstall";
        info.productName = "Demo";
        pref.SetAppInfo(&info);
    }
    void TearDown() override { DestorySarvo(); }

    // The stored type and bytes of a value, or false when it is absent.
    bool Stored(const std::string& key, const char* name, DWORD* type, std::string* bytes)
    {
        HKEY h = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
            return false;
        // The value is queried twice: without a buffer to learn its type and size, then with one
        // of that size. The bytes of a string include its terminator, which is why tests compare
        // them with Sz.
        DWORD size = 0;
        bool ok = RegQueryValueEx(h, name, nullptr, type, nullptr, &size) == ERROR_SUCCESS;
        if (ok) {
            bytes->assign(size, '\0');
            ok = RegQueryValueEx(h, name, nullptr, type, reinterpret_cast<BYTE*>(bytes->data()), &size) ==
                 ERROR_SUCCESS;
        }
        RegCloseKey(h);
        return ok;
    }

    // Stores the bytes as given, adding no terminator and making the key if needed. A null name
    // sets the key's default value. A failed ASSERT leaves only this function, so the calling test
    // goes on.
    void StoreRaw(const std::string& key, const char* name, DWORD type, const std::string& bytes)
    {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(h, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(h);
    }

    // c_str() has a zero after the last character, so taking size() + 1 bytes includes it: "ab"
    // becomes three bytes.
    static std::string Sz(const std::string& text) { return std::string(text.c_str(), text.size() + 1); }

    sarvo::test::ScratchDir dir;
    ZyAppPref pref;
};

}  // namespace

TEST_F(ZyAppPrefTest, FirstIntegerReadStoresTheDefault)
{
    EXPECT_EQ(pref.GetInt("width", "window", 640), 640);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Stored(std::string(kPrefKey) + "\\window", "width", &type, &bytes));
    EXPECT_EQ(type, REG_DWORD);
    // 640 is 0x280, stored low byte first as 80 02 00 00. The length is given because the literal
    // contains zeros.
    EXPECT_EQ(bytes, std::string("\x80\x02\0\0", 4));
    // Once stored, the stored value wins over a new default.
    EXPECT_EQ(pref.GetInt("width", "window", 1), 640);
    EXPECT_EQ(pref.PutInt("width", -5, "window"), 1);
    EXPECT_EQ(pref.GetInt("width", "window", 1), -5);
    // The same 32 bits read as unsigned: 0x100000000 - 5 = 0xFFFFFFFB.
    EXPECT_EQ(pref.GetDWord("width", "window", 1), 0xFFFFFFFBul);
}

// A value counts only if both its type and its shape fit the call. Otherwise it is treated as
// missing: the default is returned and written over it.
TEST_F(ZyAppPrefTest, ValuesOfAnotherTypeAreReplacedByTheDefault)
{
    StoreRaw(kPrefKey, "title", REG_DWORD, std::string("\1\0\0\0", 4));
    EXPECT_EQ(std::string(pref.GetString("title", nullptr, "Untitled")), "Untitled");
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Stored(kPrefKey, "title", &type, &bytes));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(bytes, Sz("Untitled"));

    StoreRaw(kPrefKey, "count", REG_SZ, Sz("12"));
    EXPECT_EQ(pref.GetInt("count", nullptr, 3), 3);
    ASSERT_TRUE(Stored(kPrefKey, "count", &type, &bytes));
    EXPECT_EQ(type, REG_DWORD);

    // The type is right, but two bytes do not make a DWORD, so the default 9 comes back.
    StoreRaw(kPrefKey, "short", REG_DWORD, std::string("\1\0", 2));
    EXPECT_EQ(pref.GetDWord("short", nullptr, 9), 9ul);

    // A string without its terminator is not a valid string value.
    StoreRaw(kPrefKey, "raw", REG_SZ, "abc");
    EXPECT_EQ(std::string(pref.GetString("raw", nullptr, "d")), "d");
    ASSERT_TRUE(Stored(kPrefKey, "raw", &type, &bytes));
    EXPECT_EQ(bytes, Sz("d"));
}

TEST_F(ZyAppPrefTest, LongStringsAreReadWholeAndNeverReplaced)
{
    // With its terminator a string of 259 characters fills 260 bytes exactly and one of 260 needs
    // a byte more; 5000 is far beyond. The stored bytes are checked after the read, as a read that
    // failed would have put the default in their place.
    for (size_t length : {259u, 260u, 5000u}) {
        const std::string text(length, 'L');
        ASSERT_EQ(pref.PutString("long", text.c_str(), "g"), 1);
        EXPECT_EQ(pref.GetString("long", "g", "default").str(), text) << length;
        DWORD type = 0;
        std::string bytes;
        ASSERT_TRUE(Stored(std::string(kPrefKey) + "\\g", "long", &type, &bytes));
        EXPECT_EQ(bytes, Sz(text)) << length;
    }
}

TEST_F(ZyAppPrefTest, ExpandableStringsReadUnexpanded)
{
    // The expandable type is accepted as a string, and %HOME% comes back as written.
    StoreRaw(kPrefKey, "path", REG_EXPAND_SZ, Sz("%HOME%\\x"));
    EXPECT_EQ(std::string(pref.GetString("path", "", "d")), "%HOME%\\x");
}

TEST_F(ZyAppPrefTest, NullAndEmptySubkeyNameThePreferenceKey)
{
    ASSERT_EQ(pref.PutString("skin", "blue", nullptr), 1);
    EXPECT_EQ(std::string(pref.GetString("skin", "", "x")), "blue");
    EXPECT_EQ(std::string(pref.GetString("skin", nullptr, "x")), "blue");
    // A null default reads as an empty string.
    EXPECT_EQ(std::string(pref.GetString("fresh", nullptr, nullptr)), "");
}

TEST_F(ZyAppPrefTest, DoublesAreStoredAsSixDecimalText)
{
    ASSERT_EQ(pref.PutDouble("ratio", 0.5, "view"), 1);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Stored(std::string(kPrefKey) + "\\view", "ratio", &type, &bytes));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(bytes, Sz("0.500000"));
    EXPECT_DOUBLE_EQ(pref.GetDouble("ratio", "view", 9.0), 0.5);
    // As with integers, the first read of a missing double stores its default, here as text.
    EXPECT_DOUBLE_EQ(pref.GetDouble("zoom", "view", -1.25), -1.25);
    ASSERT_TRUE(Stored(std::string(kPrefKey) + "\\view", "zoom", &type, &bytes));
    EXPECT_EQ(bytes, Sz("-1.250000"));

    // Any proper string is accepted as a stored double. Text that is no number therefore reads as
    // 0.0, not as the default 2.0, and stays in the store.
    StoreRaw(kPrefKey, "bad", REG_SZ, Sz("not a number"));
    EXPECT_DOUBLE_EQ(pref.GetDouble("bad", nullptr, 2.0), 0.0);
    ASSERT_TRUE(Stored(kPrefKey, "bad", &type, &bytes));
    EXPECT_EQ(bytes, Sz("not a number"));
}

TEST_F(ZyAppPrefTest, BinaryBlocksGrowToFitAndWriteNoDefault)
{
    std::string data(3000, '\0');
    // 31 is odd, so the products modulo 256 pass through every byte value, zeros included (i = 0,
    // 256, ...). Code that stopped at a zero would lose data.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 31);
    ASSERT_EQ(pref.PutBinary("layout", data.data(), static_cast<int>(data.size()), "state"), 1);

    void* block = nullptr;
    ASSERT_EQ(pref.GetBinary("layout", "state", &block), 3000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, data.data(), data.size()), 0);
    pref.ReleaseBinay(block);

    // Starts as a non-null pointer to show that GetBinary itself sets it to null when there is
    // nothing to return.
    block = reinterpret_cast<void*>(1);
    EXPECT_EQ(pref.GetBinary("absent", "state", &block), 0);
    EXPECT_EQ(block, nullptr);
    DWORD type = 0;
    std::string bytes;
    EXPECT_FALSE(Stored(std::string(kPrefKey) + "\\state", "absent", &type, &bytes));

    // No value is written, but asking in a missing group does create the group's key.
    EXPECT_EQ(pref.GetBinary("x", "newgroup", &block), 0);
    HKEY created = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (std::string(kPrefKey) + "\\newgroup").c_str(), 0, KEY_READ, &created),
              ERROR_SUCCESS);
    RegCloseKey(created);

    // A string is not handed out as a binary block: the size is 0 and the pointer null.
    pref.PutString("text", "abc", "state");
    EXPECT_EQ(pref.GetBinary("text", "state", &block), 0);
    EXPECT_EQ(block, nullptr);

    // A block from AllocBinary goes back through ReleaseBinay, just like one from GetBinary; null
    // is accepted there too.
    void* mine = pref.AllocBinary(16);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(pref.PutBinary("small", mine, 16, nullptr), 1);
    pref.ReleaseBinay(mine);
    pref.ReleaseBinay(nullptr);
}

// GetAppDir drops trailing slashes and keeps its first answer. GetInstallDir falls back on that
// directory while the registry names none, and takes the registry's value once it is there, even
// after an earlier fallback.
TEST_F(ZyAppPrefTest, DirectoriesComeFromTheSettings)
{
    g_Setting->exeDir = "/opt/demo//";
    EXPECT_EQ(std::string(pref.GetAppDir()), "/opt/demo");
    g_Setting->exeDir = "/changed";
    EXPECT_EQ(std::string(pref.GetAppDir()), "/opt/demo");  // kept from the first call
    EXPECT_EQ(std::string(pref.GetInstallDir()), "/opt/demo");

    // The directory is the default value of an InstallPath key below installKey, hence the null
    // name.
    StoreRaw("Software\\Maker\\DemoInstall\\InstallPath", nullptr, REG_SZ, Sz("/usr/local/demo"));
    EXPECT_EQ(std::string(pref.GetInstallDir()), "/usr/local/demo");

    EXPECT_EQ(std::string(pref.GetAppSkinDir()), g_Setting->getSkinPath());
    EXPECT_EQ(std::string(pref.GetAppLangDir()), g_Setting->getLanguagePath());
    EXPECT_EQ(std::string(pref.GetAppHelpDir()), g_Setting->getHelpPath());
    EXPECT_EQ(std::string(pref.GetAppProfileDir()), g_Setting->getProfilePath());
}

TEST_F(ZyAppPrefTest, DescriptionIsCopiedAndNumbered)
{
    _AppInfo info;
    // Each field holds its own index as text, so the checks below pin which member has which
    // number.
    for (int i = 0; i < _AppInfo::kFieldCount; ++i)
        info.Field(i) = CString(std::to_string(i));
    pref.SetAppInfo(&info);
    EXPECT_EQ(std::string(pref.GetAppInfo().companyName), "1");
    EXPECT_EQ(std::string(pref.GetAppInfo().productName), "7");
    EXPECT_EQ(std::string(pref.GetAppInfo().installKey), "10");
    EXPECT_EQ(std::string(pref.GetAppInfo().prefKey), "13");
    EXPECT_EQ(std::string(pref.GetAppInfo().supportEmail), "15");
    EXPECT_EQ(std::string(pref.GetAppInfo().copyRight), "17");
    EXPECT_EQ(std::string(pref.GetAppInfo().version), "18");
    info.Field(1) = "changed";
    EXPECT_EQ(std::string(pref.GetAppInfo().companyName), "1");

    ZyAppPref copy(pref);
    EXPECT_EQ(std::string(copy.GetAppInfo().Field(18)), "18");

    // Without a description, preferences sit directly in the user's branch.
    ZyAppPref bare;
    // With no prefKey and no subkey the path is empty, and the value lands directly under
    // HKEY_CURRENT_USER, where Stored("") looks.
    EXPECT_EQ(bare.GetInt("loose", nullptr, 4), 4);
    DWORD type = 0;
    std::string bytes;
    EXPECT_TRUE(Stored("", "loose", &type, &bytes));
}

// With no database to open, a read still answers with its default, a write returns 0 instead of 1,
// and GetBinary gives size 0 and a null block.
TEST_F(ZyAppPrefTest, AStoreThatCannotOpenGivesDefaultsAndFailedWrites)
{
    setenv("SARVO_REGISTRY", dir.path().c_str(), 1);  // a directory, not a database
    EXPECT_EQ(pref.PutString("a", "b"), 0);
    EXPECT_EQ(pref.PutInt("a", 1), 0);
    EXPECT_EQ(std::string(pref.GetString("a", nullptr, "def")), "def");
    EXPECT_EQ(pref.GetInt("a", nullptr, 7), 7);
    void* block = nullptr;
    EXPECT_EQ(pref.GetBinary("a", nullptr, &block), 0);
    EXPECT_EQ(block, nullptr);
}

// A reader that asks for the size and then for the bytes can be overtaken by the writer: room for
// the 6 bytes of "short" is too little for the 3001 of the long text. That must not pass for a
// missing value, or the default would be returned and stored over the real one.
TEST_F(ZyAppPrefTest, AStringGrowingInAnotherProcessIsNeverReplacedByTheDefault)
{
    const std::string shortText = "short";
    const std::string longText(3000, 'L');
    ASSERT_EQ(pref.PutString("shared", shortText.c_str()), 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ZyAppPref writer(pref);
        int failures = 0;
        // Even rounds write the long text and odd ones the short. The last round is 399, so the
        // short text is what remains at the end.
        for (int i = 0; i < 400; ++i)
            failures += writer.PutString("shared", (i % 2 ? shortText : longText).c_str()) != 1;
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // program.
        _exit(failures == 0 ? 0 : 1);
    }
    int defaults = 0;
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child is running, so the reads go on until the
    // writer ends.
    while (waitpid(child, &status, WNOHANG) == 0)
        defaults += pref.GetString("shared", nullptr, "DEFAULT") == "DEFAULT";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(defaults, 0);
    EXPECT_EQ(pref.GetString("shared", nullptr, "DEFAULT").str(), shortText);
}

namespace {

// One preference of each kind, in the key and in a group.
void PutSample(ZyAppPref& p)
{
    // The zero in the middle shows up any handling of the block as text.
    unsigned char bytes[] = {1, 0, 255};
    p.PutString("title", "Stored title");
    p.PutInt("width", -640);
    p.PutDouble("ratio", 1.5);
    p.PutBinary("blob", bytes, sizeof bytes);
    p.PutString("colour", "teal", "Look");
}

// The sample as read back, the defaults standing out.
std::string GetSample(ZyAppPref& p)
{
    void* block = nullptr;
    const int size = p.GetBinary("blob", nullptr, &block);
    // Built with an explicit size so that the zero inside the block is kept. The copy is made
    // before the block is released, and a null block with size 0 gives an empty string.
    std::string blob(static_cast<const char*>(block ? block : ""), static_cast<size_t>(size));
    p.ReleaseBinay(block);
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%g", p.GetDouble("ratio", nullptr, -1));
    return p.GetString("title", nullptr, "DEFAULT").str() + "|" + std::to_string(p.GetInt("width", nullptr, 7)) +
           "|" + ratio + "|" + blob + "|" + p.GetString("colour", "Look", "DEFAULT").str();
}

// The length is needed because of the zero byte: 12 + 4 + 3 + 3 + 4 characters and four bars make
// 30.
const std::string kSampleRead = std::string("Stored title|-640|1.5|\x01\0\xff|teal", 30);

}  // namespace

TEST_F(ZyAppPrefTest, AfterDestorySarvoTheStoreFileAloneHoldsEveryValue)
{
    PutSample(pref);
    DestorySarvo();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    // SQLite can keep journal files beside a database. None may be left after shutdown, or a copy
    // of the one file could lack the latest values.
    EXPECT_EQ(names, std::vector<std::string>{"registry.sqlite"});

    sarvo::test::ScratchDir backup;
    std::filesystem::copy_file(dir.Path("registry.sqlite"), backup.Path("registry.sqlite"));
    // GetSample needs the library running, and TearDown will stop it once more.
    InitSarvo();
    EXPECT_EQ(GetSample(pref), kSampleRead);
}

TEST_F(ZyAppPrefTest, AReadOnlyStoreGivesItsValuesAndWritesReturnZero)
{
    PutSample(pref);
    // Closed first, so that the bytes read into before are the finished file and the database is
    // opened anew under the permissions set below.
    sarvo::CloseRegistryDatabases();
    const std::string file = dir.Path("registry.sqlite");
    const std::string before = sarvo::test::ScratchDir::Read(file);
    std::filesystem::permissions(file, std::filesystem::perms(0444));
    // The directory is locked as well, since SQLite would create its journal files there.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));

    // The child runs unprivileged because root is not held back by permission bits; where that
    // cannot be arranged the test is skipped. Results travel back as text and are compared in the
    // parent.
    const sarvo::test::ChildResult child = sarvo::test::RunInChild(
        [this] {
            const std::string read = GetSample(pref);
            // Missing values give their defaults without being stored.
            const std::string missing = pref.GetString("absent", nullptr, "fallback").str() + "|" +
                                        std::to_string(pref.GetInt("absent number", "New group", 3));
            // One digit per write, so five refused writes read "00000" and a 1 would show which
            // one went through.
            const std::string writes = std::to_string(pref.PutString("title", "changed")) +
                                       std::to_string(pref.PutInt("width", 1)) +
                                       std::to_string(pref.PutDouble("ratio", 2)) +
                                       std::to_string(pref.PutBinary("blob", nullptr, 0)) +
                                       std::to_string(pref.PutString("colour", "red", "Look"));
            // The sample is read again after the refused writes to show that they changed nothing
            // a reader can see.
            return read + "\n" + missing + "\n" + writes + "\n" + GetSample(pref);
        },
        {.unprivileged = true, .reachable = file, .exitNormally = false});
    if (!child.skipped.empty()) {
        GTEST_SKIP() << child.skipped;
    }
    ASSERT_TRUE(child.exited) << child.errors;
    EXPECT_EQ(child.output, kSampleRead + "\nfallback|3\n00000\n" + kSampleRead);
    EXPECT_NE(child.errors.find("read-only"), std::string::npos) << child.errors;
    EXPECT_EQ(sarvo::test::ScratchDir::Read(file), before);
}
