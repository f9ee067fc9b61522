#include "WindowTestEnv.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <vector>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "xul/CZySingleXul.h"

namespace wintest {

namespace {

std::filesystem::path MakeScratchDir(const char* tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("sarvo-") + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

class ServicesEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        home = MakeScratchDir("window-services");
        setenv("SARVO_REGISTRY", (home / "registry.sqlite").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        hl::Install();
        InitSarvo();
    }
    void TearDown() override
    {
        DestorySarvo();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    std::filesystem::path home;
};

[[maybe_unused]] auto* const g_services = ::testing::AddGlobalTestEnvironment(new ServicesEnvironment);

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
    std::function<void()> f = std::move(Pending().front());
    Pending().pop_front();
    f();
}

}  // namespace

void AppTest::SetUp()
{
    dir = MakeScratchDir("window");
    ASSERT_FALSE(dir.empty());
    ASSERT_NE(g_Setting, nullptr);
    hl::Install();
    hl::UseManualClock(false);
    const std::string d = dir.string();
    g_Setting->exeDir = d;
    g_Setting->xulPath = d;
    g_Setting->skinPath = d + "/skin";
    g_Setting->languagePath = d + "/lang";
    g_Setting->scriptPath = d + "/script";
    g_Setting->tempDir = d + "/script";
    g_Setting->helpPath = d + "/help";
    g_Setting->profilePath = d + "/profile";
    g_Setting->setSkinName("default");
    g_Language->directory = d + "/lang";
    g_LanguagePrefix.clear();
    sarvo::SetMessageBoxPolicy({});
    sarvo::ClearMessageBoxLog();
    std::filesystem::create_directories(dir / "skin" / "default");
}

void AppTest::TearDown()
{
    root.reset();
    std::vector<HWND> tops;
    ::EnumWindows(
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tops));
    for (HWND h : tops)
        ::DestroyWindow(h);
    ::ReleaseCapture();
    hl::Pump();
    hl::UseManualClock(false);
    Pending().clear();
    sarvo::SetMessageBoxPolicy({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::string AppTest::Write(const std::string& relative, const std::string& text)
{
    std::filesystem::path p = dir / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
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
