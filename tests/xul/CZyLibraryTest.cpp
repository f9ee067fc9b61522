/*
 * Loads small test libraries, through library instructions in a document or directly through
 * LoadLib, and checks what the resulting handle does: which widget names it registers and serves,
 * what it shows when loading fails, and how it forwards calls. The fixture copies two libraries
 * into the test directory, and tests that need another copy it themselves. Messages are read back
 * from the message box log, and calls that reach a library from counters kept inside it. Documents
 * and handles hang below one holder widget, so deleting its children ends them.
 */
#include "xul/CZyLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <regex>

#include "XulTestEnv.h"
#include "libs/TestLibraryCalls.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace {

// The counters inside a loaded test library (dlopen hands back the same copy).
TestLibraryCalls* CallsOf(const char* path)
{
    // RTLD_NOLOAD gives a handle only for a library already in the process, so a path that was not
    // loaded yields null instead of a second load. It still takes a reference, which the dlclose
    // below gives back; the counters stay valid only while something else keeps the library
    // loaded.
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto fn = reinterpret_cast<void* (*)()>(dlsym(handle, "testlib_calls"));
    dlclose(handle);
    return fn ? static_cast<TestLibraryCalls*>(fn()) : nullptr;
}

class LibraryTest : public xultest::XulTest {
protected:
    void SetUp() override
    {
        XulTest::SetUp();
        std::filesystem::copy_file(XUL_TESTLIB_A, dir / "gauges.so");
        std::filesystem::create_directories(dir / "sub");
        std::filesystem::copy_file(XUL_TESTLIB_B, dir / "sub" / "gauges-b.so");
    }
    CZySingleXul* Load(const std::string& text)
    {
        // The declaration takes the first top-level place, which the loader skips; without it the
        // first library instruction would be lost.
        return CZySingleXul::LoadXul(Write("l.xul", "<?xml version=\"1.0\"?>\n" + text), &holder);
    }
    CZyWidget holder;
};

TEST_F(LibraryTest, LowerCaseNameIsServedInAnyCaseAndCapitalisedNameNever)
{
    CZySingleXul* xul = Load("<?library href=\"gauges.so\"?>\n"
                             "<window><gauge id=\"g1\" width=\"33\"><button id=\"inside\"/></gauge><GAUGE id=\"g2\"/>"
                             "<BigGauge id=\"big\"/><biggauge id=\"big2\"/></window>");
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());
    ASSERT_EQ(holder.GetChildCount(), 2);  // the document, then its library handle
    auto* lib = dynamic_cast<CZyLibrary*>(holder.GetChild(1));
    ASSERT_NE(lib, nullptr);
    EXPECT_TRUE(lib->isLoaded());
    EXPECT_EQ(CZyXul2::GetRegisterLib("gauge"), lib);
    // The registry keeps the capitals of the name, so BigGauge is found here although neither
    // spelling of the element gets built.
    EXPECT_EQ(CZyXul2::GetRegisterLib("BigGauge"), lib);

    CZyWidget* window = xul->GetChild(0);
    // Four elements are written and two are built: gauge and GAUGE both reach the name gauge,
    // while BigGauge and biggauge both miss BigGauge, as happens when a tag is lower-cased before
    // the lookup.
    ASSERT_EQ(window->GetChildCount(), 2);
    CZyWidget* g1 = xul->GetNode("g1");
    ASSERT_NE(g1, nullptr);
    EXPECT_EQ(g1->parent, window);
    EXPECT_EQ(g1->Get("made-by", true), "A");  // prepared by its own class
    EXPECT_EQ(g1->width, 33);
    EXPECT_FALSE(g1->Get("CONTROL_ID", true).empty());
    ASSERT_NE(xul->GetNode("inside"), nullptr);
    EXPECT_EQ(xul->GetNode("inside")->parent, g1);
    EXPECT_NE(xul->GetNode("g2"), nullptr);
    EXPECT_EQ(xul->GetNode("big"), nullptr);
    EXPECT_EQ(xul->GetNode("big2"), nullptr);
}

TEST_F(LibraryTest, LibraryLoadedLaterServesTheSameName)
{
    CZySingleXul* xul = Load("<?library href=\"gauges.so\"?>\n<?library href=\"sub\\gauges-b.so\"?>\n"
                             "<window><gauge id=\"g\"/></window>");
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());
    ASSERT_EQ(holder.GetChildCount(), 3);
    // Both libraries offer gauge and the later registration replaces the earlier one. Child 0 is
    // the document, 1 the first library and 2 the second.
    EXPECT_EQ(CZyXul2::GetRegisterLib("gauge"), holder.GetChild(2));
    EXPECT_EQ(xul->GetNode("g")->Get("made-by", true), "B");
}

TEST_F(LibraryTest, MissingFileShowsMissDllWithTheUnexpandedPath)
{
    CZyWidget* lib = CZySingleXul::LoadLib("sub\\nothere.so", &holder);
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
    const sarvo::MessageBoxRecord& box = sarvo::MessageBoxLog()[0];
    // The error code depends on the system, so any digits will do; the path must appear as it was
    // passed, backslash included.
    EXPECT_TRUE(std::regex_match(box.text, std::regex(R"(Miss Dll,Error Code= [0-9]+ sub\\nothere\.so)"))) << box.text;
    EXPECT_EQ(box.caption, "Confirm");
    EXPECT_EQ(box.type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(box.owner, nullptr);
    // A failed handle still becomes a child of the holder, so the calls below must work without a
    // library behind them.
    ASSERT_EQ(holder.GetChild(0), lib);
    EXPECT_FALSE(static_cast<CZyLibrary*>(lib)->isLoaded());
    EXPECT_EQ(lib->preCreateControl(), 0);
    EXPECT_EQ(lib->CreateScriptObject(), 1);
}

TEST_F(LibraryTest, LibraryWithoutEntryPointShowsNoEntryPoint)
{
    std::filesystem::copy_file(XUL_TESTLIB_NOENTRY, dir / "plain.so");
    CZyWidget* lib = CZySingleXul::LoadLib("plain.so", &holder);
    ASSERT_EQ(sarvo::MessageBoxLog().size(), 1u);
    EXPECT_EQ(sarvo::MessageBoxLog()[0].text, "No entry point");
    EXPECT_EQ(sarvo::MessageBoxLog()[0].caption, "Confirm");
    EXPECT_EQ(sarvo::MessageBoxLog()[0].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_FALSE(static_cast<CZyLibrary*>(lib)->isLoaded());
    EXPECT_EQ(holder.GetChildCount(), 1);
}

TEST_F(LibraryTest, PathsAreResolvedBelowTheExecutableUnlessAbsolute)
{
    auto* relative = static_cast<CZyLibrary*>(CZySingleXul::LoadLib("sub\\gauges-b.so", &holder));
    EXPECT_TRUE(relative->isLoaded());
    auto* absolute = static_cast<CZyLibrary*>(CZySingleXul::LoadLib((dir / "gauges.so").string(), &holder));
    EXPECT_TRUE(absolute->isLoaded());
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());
}

TEST_F(LibraryTest, LibraryWithoutNameFunctionsRegistersNothing)
{
    std::filesystem::copy_file(XUL_TESTLIB_EMPTY, dir / "empty.so");
    auto* lib = static_cast<CZyLibrary*>(CZySingleXul::LoadLib("empty.so", &holder));
    EXPECT_TRUE(lib->isLoaded());
    // The search goes by owner because there is no name to look up: no entry may point to this
    // handle.
    for (const auto& [name, owner] : g_ControlRegistry)
        EXPECT_NE(owner, lib) << name;
    EXPECT_EQ(lib->MakeWidget("gauge"), nullptr);
    EXPECT_EQ(lib->CreateScriptObject(), 1);
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());
}

TEST_F(LibraryTest, HandleForwardsScriptSkinAndLanguageCallsAndForgetsItsNamesWhenDestroyed)
{
    auto* lib = static_cast<CZyLibrary*>(CZySingleXul::LoadLib("gauges.so", &holder));
    ASSERT_TRUE(lib->isLoaded());
    TestLibraryCalls* calls = CallsOf((dir / "gauges.so").c_str());
    ASSERT_NE(calls, nullptr);
    // A copy, not a reference: calls points to the live counters, and the checks compare
    // differences so that earlier use of the library does not matter.
    const TestLibraryCalls before = *calls;

    calls->initScriptResult = true;
    EXPECT_EQ(lib->CreateScriptObject(), 1);
    calls->initScriptResult = false;
    EXPECT_EQ(lib->CreateScriptObject(), 0);
    EXPECT_EQ(calls->initScript, before.initScript + 2);
    EXPECT_EQ(lib->LoadSkin(true, false), 0);
    EXPECT_EQ(calls->loadSkin, before.loadSkin + 1);
    EXPECT_TRUE(calls->lastSkinFlags[0]);
    EXPECT_FALSE(calls->lastSkinFlags[1]);
    EXPECT_EQ(lib->RefreshLanguage(), 0);
    EXPECT_EQ(calls->refreshLanguage, before.refreshLanguage + 1);
    // Two CreateScriptObject calls, one LoadSkin and one RefreshLanguage make the 4.
    EXPECT_EQ(calls->getdevops, before.getdevops + 4);  // the table is asked for before every use

    // Destroying the handle must also remove its names, or the registry would go on returning a
    // deleted widget.
    holder.DeleteAllChildren();
    EXPECT_EQ(calls->exitScript, before.exitScript + 1);
    EXPECT_EQ(CZyXul2::GetRegisterLib("gauge"), nullptr);
    EXPECT_EQ(CZyXul2::GetRegisterLib("BigGauge"), nullptr);
}

}  // namespace
