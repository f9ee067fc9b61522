/*
 * Tests the script classes for ini files, logging and preferences. Each test runs script through
 * Eval, then checks the returned text and often the file, registry value or C++ object behind it.
 * Relative paths resolve inside the scratch folder, because the test environment points the
 * application directory there. Preferences go through the global g_Pref and outlive a single test,
 * so tests that swap its application info or the pointer itself have to mind what later tests will
 * see.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "ScriptTestSupport.h"
#include "app/CIniFile.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "frame/ZyAppPref.h"
#include "platform/sys/Registry.h"
#include "script/CJavaScript.h"
#include "script/JSRegister.h"

using namespace scripttest;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public ScriptTest {};

TEST_F(IniFileTest, ConstructorPathIsInTheApplicationDirectory) {
    // A file left from before could otherwise satisfy the search for "size=12" below.
    fs::remove(Scratch() / "settings.ini");
    Eval("ini = new JSIniFile('settings.ini'); ini.SetValue('main', 'size', '12'); written = ini.WriteFile();");
    EXPECT_EQ(Eval("written"), "true");
    EXPECT_NE(ReadFile(Scratch() / "settings.ini").find("size=12"), std::string::npos);
    Eval("again = JSIniFile('settings.ini'); ok = again.ReadFile();");
    // The section and key were stored as "main" and "size". Finding them as "MAIN" and "Size"
    // shows that names ignore case by default.
    EXPECT_EQ(Eval("ok + ' ' + again.GetValue('MAIN', 'Size')"), "true 12");
}

TEST_F(IniFileTest, SetPathKeepsPathsWithAColonAndAnchorsOthers) {
    // Backslashes are unescaped twice, by C++ and then by script: four here become one in the
    // stored path.
    Eval("ini = new JSIniFile(); ini.SetPath('C:\\\\data\\\\x.ini');");
    // The pointer is used only while the global "ini" still refers to the same object.
    auto* ini = static_cast<CIniFile*>(g_JavaScript->GetPrivate(GlobalObjectProperty("ini")));
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(ini->Path(), "C:\\data\\x.ini");
    Eval("ini.SetPath('conf/y.ini')");
    EXPECT_EQ(ini->Path(), (Scratch() / "conf" / "y.ini").string());
    // A call without an argument leaves the path as it was.
    Eval("ini.SetPath()");
    EXPECT_EQ(ini->Path(), (Scratch() / "conf" / "y.ini").string());
}

TEST_F(IniFileTest, ValuesKeysAndTheirEdgeCases) {
    Eval("ini = new JSIniFile();"
         "ini.SetValue('a', 'one', '1'); ini.SetValue('a', 'two', '2'); ini.SetValue('b', 'x', 'y');");
    // Both searches return a position counted from 0: "b" is the second section, and "two" is the
    // second value in "a".
    EXPECT_EQ(Eval("ini.FindKey('b')"), "1");
    EXPECT_EQ(Eval("ini.FindValue('a', 'two')"), "1");
    EXPECT_EQ(Eval("ini.FindValue('a', 'three')"), "-1");
    // A missing section gives undefined, unlike a missing value in an existing section, which
    // gives -1.
    EXPECT_EQ(Eval("String(ini.FindValue('nosection', 'two'))"), "undefined");
    // The first call returns its default. The second has none and returns empty text, so only the
    // separators follow "dflt".
    EXPECT_EQ(Eval("ini.GetValue('a', 'missing', 'dflt') + '|' + ini.GetValue('a', 'missing') + '|'"), "dflt||");
    EXPECT_EQ(Eval("String(ini.GetValue('a'))"), "undefined");

    // DeleteKey removes one value, not the section.
    EXPECT_EQ(Eval("ini.DeleteKey('a', 'one')"), "true");
    // Section "a" is still at position 0, "one" is gone and "two" keeps its value, hence "0 -1 2".
    EXPECT_EQ(Eval("ini.FindKey('a') + ' ' + ini.FindValue('a', 'one') + ' ' + ini.GetValue('a', 'two')"), "0 -1 2");
    EXPECT_EQ(Eval("ini.DeleteValue('a', 'one')"), "false");

    // A false fourth argument forbids creating the section, so the call fails and "new" stays
    // absent. The text 'true' in the same place allows it.
    EXPECT_EQ(Eval("ini.SetValue('new', 'k', 'v', false)"), "false");
    EXPECT_EQ(Eval("ini.FindKey('new')"), "-1");
    EXPECT_EQ(Eval("ini.SetValue('new', 'k', 'v', 'true')"), "true");
    EXPECT_EQ(Eval("String(ini.SetValue('new', 'k'))"), "undefined");

    Eval("ini.CaseSensitive()");
    EXPECT_EQ(Eval("ini.FindKey('NEW')"), "-1");
    Eval("ini.CaseInsensitive()");
    // The sections are now "a", "b" and "new", so the match without case is at position 2.
    EXPECT_EQ(Eval("ini.FindKey('NEW')"), "2");
    Eval("ini.Clear()");
    EXPECT_EQ(Eval("ini.FindKey('new')"), "-1");
}

TEST_F(IniFileTest, ReadFileReportsFailureOnlyThroughItsResult) {
    // The hex escape ends before "j", which is no hex digit, so the line begins with the control
    // character 1.
    WriteFile(Scratch() / "bad.ini", "[s]\n\x01junk\n");
    EXPECT_EQ(Eval("new JSIniFile('bad.ini').ReadFile()"), "false");
    EXPECT_EQ(Eval("new JSIniFile('absent.ini').ReadFile()"), "false");
    WriteFile(Scratch() / "nosection.ini", "; only a comment\n");
    // A file that can be read but holds no section counts as a failure too.
    EXPECT_EQ(Eval("new JSIniFile('nosection.ini').ReadFile()"), "false");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(IniFileTest, MethodsOnAnotherObjectDoNothing) {
    EXPECT_EQ(Eval("String(JSIniFile.prototype.GetValue.call({}, 'a', 'b'))"), "undefined");
    // An object of another library class must be refused as well, not only a plain one.
    EXPECT_EQ(Eval("String(JSIniFile.prototype.ReadFile.call(new JSRegister()))"), "undefined");
}

class SyslogTest : public ScriptTest {
protected:
    std::string LogFile(const std::string& base) {
        time_t now = std::time(nullptr);
        tm local{};
        localtime_r(&now, &local);
        // The name uses unpadded numbers. tm_year counts from 1900 and tm_mon from 0, so a tm_mon
        // of 2 appears as "_3_".
        return base + "_" + std::to_string(local.tm_year + 1900) + "_" + std::to_string(local.tm_mon + 1) + "_" +
               std::to_string(local.tm_mday) + "_0.log";
    }
};

TEST_F(SyslogTest, RecordsNameThisModuleAndReachEveryHandler) {
    // Old logs are removed so that matches below can only come from records written by this test.
    fs::remove_all(Scratch() / "logs");
    fs::create_directories(Scratch() / "logs");
    Eval("log = new Syslog('app'); log.AddFileLog('logs/full', 0); log.Log('first message');");
    std::string full = ReadFile(LogFile((Scratch() / "logs" / "full").string()));
    EXPECT_NE(full.find("Logger name: app"), std::string::npos) << full;
    EXPECT_NE(full.find("Level: INFO"), std::string::npos);
    EXPECT_NE(full.find("Source file: src/script/jsSyslog.cpp"), std::string::npos);
    EXPECT_NE(full.find("Message: first message"), std::string::npos);

    // Two handlers on one path write each record twice.
    Eval("twice = Syslog(); twice.AddFileLog('logs/twice'); twice.AddFileLog('logs/twice', 'x'); twice.Log('hi');");
    std::string text = ReadFile(LogFile((Scratch() / "logs" / "twice").string()));
    // The pattern includes the line end, so it matches the whole message "hi" and not the start of
    // a longer one.
    size_t first = text.find(":\t hi\n");
    ASSERT_NE(first, std::string::npos) << text;
    // Searching from one character past the first match finds the second handler's copy.
    EXPECT_NE(text.find(":\t hi\n", first + 1), std::string::npos);

    // Wrong argument counts and loggers without handlers do nothing.
    Eval("twice.Log('a', 'b'); twice.Log(); new Syslog('lonely').Log('nowhere');");
    // Comparing the whole file shows that none of these calls appended anything.
    EXPECT_EQ(ReadFile(LogFile((Scratch() / "logs" / "twice").string())), text);
}

class RegisterTest : public ScriptTest {};

TEST_F(RegisterTest, PreferencesRoundTrip) {
    Eval("reg = new JSRegister();");
    EXPECT_EQ(Eval("reg.SetString('color', 'blue')"), "true");
    EXPECT_EQ(Eval("reg.GetString('color')"), "blue");
    EXPECT_EQ(Eval("reg.SetString('color', 'red', 'grp')"), "true");
    // The value in "grp" and the one without a group are separate although both are named "color",
    // so the second write leaves "blue" in place.
    EXPECT_EQ(Eval("reg.GetString('color', 'grp') + ' ' + reg.GetString('color')"), "red blue");
    EXPECT_EQ(Eval("reg.GetString('nothing', 'grp', 'fallback')"), "fallback");
    EXPECT_EQ(Eval("reg.SetInt('count', '41')"), "true");
    // GetInt returns a number: 41 + 1 gives 42, where text would have given "411".
    EXPECT_EQ(Eval("reg.GetInt('count') + 1"), "42");
    EXPECT_EQ(Eval("String(reg.SetInt('count', 'abc'))"), "undefined");
    // The refused text left the earlier value alone.
    EXPECT_EQ(Eval("reg.GetInt('count')"), "41");
    // A default that is not a number becomes 0, and reading a missing value also stores that
    // default. The next call therefore finds 0 and ignores its 7.
    EXPECT_EQ(Eval("reg.GetInt('other', 'grp', 'notanumber')"), "0");
    EXPECT_EQ(Eval("reg.GetInt('other', 'grp', 7)"), "0");  // stored by the call before
}

TEST_F(RegisterTest, GetIntWithOneArgumentStoresItsDefault) {
    Eval("reg = new JSRegister();");
    EXPECT_EQ(Eval("reg.GetInt('neverSet')"), "0");
    // Reading with a default of 99 would return 99 if nothing were stored, so 0 proves that the
    // script call wrote its own default.
    EXPECT_EQ(g_Pref->GetInt("neverSet", nullptr, 99), 0);
}

// The type of a value stored under key (HKEY_CURRENT_USER), REG_NONE when there is none.
DWORD StoredType(const std::string& key, const char* name) {
    HKEY k = nullptr;
    // When the key cannot be opened there is no handle to close, so returning here is enough.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return REG_NONE;
    DWORD type = REG_NONE, size = 0;
    // With a null data pointer the query gives only the type and size, so no buffer is needed.
    if (RegQueryValueEx(k, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) type = REG_NONE;
    RegCloseKey(k);
    return type;
}

TEST_F(RegisterTest, WithoutANameNothingIsReadOrWritten) {
    // Kept so the end of the test can put the original preferences key back.
    _AppInfo saved = g_Pref->GetAppInfo();
    _AppInfo info;
    // A key of its own keeps values from other tests out of the checks below.
    info.prefKey = "NamelessTest";
    g_Pref->SetAppInfo(&info);
    Eval("reg = new JSRegister(); reg.SetString('kept', 'text'); reg.SetString('kept', 'in group', 'g');");
    const char* calls[] = {
        "reg.GetString()", "reg.GetInt()", "reg.SetString()", "reg.SetInt()",
        "reg.GetString(undefined, 'g', 'x')", "reg.GetInt(null, 'g', 3)", "reg.SetString(undefined, 'v')",
        "reg.SetInt(null, 5, 'g')",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        EXPECT_EQ(Eval(std::string("String(") + call + ")"), "undefined");
    }
    // These are the places a missing name or group would land if it were turned into text. The
    // empty name stands for a key's default value.
    for (const char* key : {"NamelessTest", "NamelessTest\\g", "NamelessTest\\undefined"})
        for (const char* name : {"undefined", "null", ""}) {
            SCOPED_TRACE(std::string(key) + " " + name);
            EXPECT_EQ(StoredType(key, name), static_cast<DWORD>(REG_NONE));
        }
    // A group or value that is not given is none or empty, not the text "undefined".
    EXPECT_EQ(Eval("reg.SetString('a', undefined, undefined) + ':' + reg.GetString('a') + ':' +"
                   " reg.GetString('kept', undefined, 'x') + ':' + reg.GetInt('n', undefined, 4)"),
              "true::text:4");
    // The types tell a stored empty text from a missing value, and show that the default 4 was
    // written as a number.
    EXPECT_EQ(StoredType("NamelessTest", "a"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(StoredType("NamelessTest", "n"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Eval("reg.GetString('kept', 'g')"), "in group");
    g_Pref->SetAppInfo(&saved);
}

TEST_F(RegisterTest, DescriptionFieldsAndVersion) {
    _AppInfo info;
    info.companyName = "Maker";
    info.productName = "Product X";
    info.supportEmail = "help@example.org";
    info.copyRight = "(c) us";
    info.version = "9.9";
    g_Pref->SetAppInfo(&info);
    Eval("reg = JSRegister();");
    EXPECT_EQ(Eval("[reg.GetProductName(), reg.GetCompanyName(), reg.GetSupportEmail(), reg.GetCopyRight()].join('|')"),
              "Product X|Maker|help@example.org|(c) us");
    // The part after the last dot is shown as the build, so "2.1.30" becomes "2.1" and build 30. A
    // stored version without a dot, or an empty one, gives way to the "9.9" from the application
    // info.
    struct {
        const char* stored;
        const char* shown;
    } versions[] = {{"2.1.30", "2.1  build-30"}, {"3", "9.9"}, {"", "9.9"}, {"1.2.3.4", "1.2.3  build-4"}};
    for (const auto& v : versions) {
        g_Pref->PutString("version", v.stored);
        EXPECT_EQ(Eval("reg.GetVersion()"), v.shown) << v.stored;
    }
}

TEST_F(RegisterTest, LocaleNamesComeFromTheEnvironmentsLocale) {
    const char* saved = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer serves only to tell whether the variable was set.
    std::string keep = saved ? saved : "";
    // The language is the plain name a script maps to a language file, without its region.
    struct {
        const char* locale;
        const char* language;
        const char* country;
    } cases[] = {
        {"C", "", ""},
        {"en_US.UTF-8", "English", "United States"},
        {"es_ES.UTF-8", "Spanish", "Spain"},
        {"pt_BR.UTF-8", "Portuguese", "Brazil"},
        {"de_DE.UTF-8", "German", "Germany"},
    };
    for (const auto& c : cases) {
        // The locale is changed between calls in one process, so the names must be looked up on
        // each call and not remembered.
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(Eval("new JSRegister().GetDefaultLanguage()"), c.language) << c.locale;
        EXPECT_EQ(Eval("new JSRegister().GetCountry()"), c.country) << c.locale;
    }
    // An unset variable is removed again, since setting it to empty text would be a different
    // state.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(RegisterTest, NothingHappensWithoutAPreferencesStore) {
    ZyAppPref* pref = g_Pref;
    g_Pref = nullptr;
    // Joining an array turns undefined into empty text, so each result is made a string first. The
    // object is also created without a store, which must work too.
    EXPECT_EQ(Eval("r = new JSRegister(); [r.GetString('a'), r.SetInt('a', 1), r.GetVersion(), r.GetCountry()]"
                   ".map(String).join()"),
              "undefined,undefined,undefined,undefined");
    // EXPECT_EQ does not leave the function on failure, so the pointer is put back either way.
    g_Pref = pref;
}

TEST_F(RegisterTest, ProductIsBoundForADocumentRoot) {
    CZyWidget root;
    JSObject* product = JSRegister::BindProduct(&root);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(root.scriptObject, product);
    // The product object is linked from the widget as its script object but carries no private
    // pointer of its own.
    EXPECT_EQ(g_JavaScript->GetPrivate(product), nullptr);
    // The methods must be on the object itself as well as reachable through the class.
    EXPECT_TRUE(EvalBool("Product.hasOwnProperty('GetVersion') && Product instanceof JSRegister"));
    ShrinkingGC();
    // A shrinking collection can move objects, so the old raw pointer may be stale. The widget's
    // link is compared with a new lookup and must have followed the move.
    EXPECT_EQ(root.scriptObject, GlobalObjectProperty("Product"));
}

}  // namespace
