/*
 * Implements the fixture that opens a document from files in a scratch directory and takes it
 * apart again. Open writes the script and main.xul, builds the document root from them and pumps
 * the message loop before it returns the window; WindowNamed and Node then search that document.
 * Functions meant to run inside a loop wait in a shared queue, which timers empty one entry at a
 * time.
 */
#include "WindowTestEnv.h"

#include <deque>

#include "support/LibraryServices.h"
#include "support/TopWindows.h"
#include "xul/CZySingleXul.h"

namespace wintest {

namespace {

// The variable exists so that the call happens during static initialisation, before the tests run;
// GoogleTest owns the environment and deletes it.
[[maybe_unused]] auto* const g_services = ::testing::AddGlobalTestEnvironment(new sarvo::test::LibraryServices("window-services"));

std::deque<std::function<void()>>& Pending()
{
    static std::deque<std::function<void()>> pending;
    return pending;
}

void RunPending(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (Pending().empty())
        return;
    // Taken off the queue before it runs, because f may queue more work or enter a loop in which
    // the next timer fires.
    std::function<void()> f = std::move(Pending().front());
    Pending().pop_front();
    f();
}

}  // namespace

void AppTest::SetUp()
{
    scratch = std::make_unique<sarvo::test::TempDir>("window");
    dir = scratch->path();
    ASSERT_FALSE(dir.empty());
    ASSERT_NE(g_Setting, nullptr);
    hl::Install();
    hl::UseManualClock(false);
    sarvo::test::PointSettingsInto(dir.string());
    g_Setting->setSkinName("default");
    std::filesystem::create_directories(dir / "skin" / "default");
}

void AppTest::TearDown()
{
    // The document goes first, then any windows still open. The pump delivers the messages this
    // causes while the queue and the scratch directory still exist.
    root.reset();
    sarvo::test::DestroyTopLevelWindows();
    hl::Pump();
    hl::UseManualClock(false);
    Pending().clear();
    sarvo::SetMessageBoxPolicy({});
    scratch.reset();
}

std::string AppTest::Write(const std::string& relative, const std::string& text)
{
    return scratch->Write(relative, text);
}

void AppTest::WriteSkinImage(const std::string& name, int w, int h, const PixelFunction& colour)
{
    Write("skin/default/" + name, BmpFile(w, h, colour));
}

CZyWindow* AppTest::Open(const std::string& windows, const std::string& script)
{
    std::string xul = "<?xml version=\"1.0\"?>\n";
    if (!script.empty()) {
        Write("script/main.js", script);
        xul += "<?script href=\"main.js\"?>\n";
    }
    xul += windows;
    const std::string path = Write("main.xul", xul);
    root = std::make_unique<CZyXul2>(path.c_str());
    root->CreateMe();
    root->LoadSkin("default", true, true);
    hl::Pump();
    return dynamic_cast<CZyWindow*>(root->getRootWindow());
}

CZyWindow* AppTest::WindowNamed(const std::string& id)
{
    return dynamic_cast<CZyWindow*>(Node(id));
}

CZyWidget* AppTest::Node(const std::string& id)
{
    CZySingleXul* doc = root ? root->getRoot() : nullptr;
    return doc ? doc->GetNode(id) : nullptr;
}

// The timer has no window, so the system chooses its id and passes it to RunPending, which kills
// it at the first tick: one timer for each queued function.
void AppTest::RunInsideLoop(std::function<void()> f)
{
    Pending().push_back(std::move(f));
    ::SetTimer(nullptr, 0, 1, RunPending);
}

std::string AppTest::Boxes()
{
    std::string all;
    for (const sarvo::MessageBoxRecord& box : sarvo::MessageBoxLog())
        all += (all.empty() ? "" : "|") + box.text;
    return all;
}

POINT AppTest::At(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ::ClientToScreen(hwnd, &p);
    return p;
}

RECT AppTest::WindowRect(HWND hwnd)
{
    RECT r;
    ::GetWindowRect(hwnd, &r);
    return r;
}

}  // namespace wintest
