/*
 * Prepares the library once for the whole test program and supplies the tests with a host window,
 * skin pictures, script access and pixel readers. A global test environment creates the scratch
 * directory and starts the library before the first test, and the helpers depend on that state, so
 * they are usable only while tests run. HostWindow takes its attributes and is pre-created in the
 * constructor, and Show completes it. The helpers that replace global settings put the old values
 * back.
 */
#include "controls/windowed/ControlHost.h"

#include <filesystem>
#include <fstream>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CSurface.h"
#include "script/CJavaScript.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"
#include "style/UCss.h"
#include "support/ScratchDir.h"
#include "support/ScriptEval.h"

namespace controltest {

namespace {

// Set only between SetUp and TearDown; Scratch and SkinDir dereference it unchecked.
sarvo::test::ScratchDir* g_scratch = nullptr;

class LibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Comes first because SkinDir and the settings below take their paths from it.
        g_scratch = new sarvo::test::ScratchDir;
        sarvo::headless::Install();
        // g_Setting is used only after this call.
        InitSarvo();
        std::filesystem::create_directories(SkinDir());
        g_Setting->skinPath = g_scratch->Path("skin");
        g_Setting->setSkinName("test");
        g_Setting->scriptPath = g_scratch->Path("script");
        g_Setting->exeDir = g_scratch->path();
    }
    void TearDown() override
    {
        // The library is shut down while its directories still exist.
        DestorySarvo();
        delete g_scratch;
        g_scratch = nullptr;
    }
};

// Registered during static initialisation, before the tests run. The test framework takes
// ownership of the environment, so it is not deleted here.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

}  // namespace

const std::string& Scratch() { return g_scratch->path(); }

// Must agree with the skin path and skin name set in SetUp.
std::string SkinDir() { return g_scratch->Path("skin/test"); }

namespace {
// A COLORREF keeps red in the low byte while the surface wants it in bits 16 to 23: RGB(255, 0, 0)
// is 0x000000FF and becomes 0xFFFF0000, fully opaque.
uint32_t Argb(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
}  // namespace

// Stacks four bands and then the extra rows. With bandHeight 5 and extraRows 2 the picture is 22
// high: row 7 gives 7 / 5 = 1, the second colour, and rows 20 and 21 get extraColour.
void WriteStrip(const std::string& name, int w, int bandHeight, const COLORREF colours[4], int extraRows,
                COLORREF extraColour)
{
    CSurface picture(w, 4 * bandHeight + extraRows);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < w; ++x)
            picture.SetPixelARGB(x, y, Argb(y < 4 * bandHeight ? colours[y / bandHeight] : extraColour));
    ASSERT_TRUE(picture.SavePng((SkinDir() + "/" + name).c_str()));
}

// Column split is the first of the right colour, so a split of 0 leaves no left part.
void WriteHalves(const std::string& name, int w, int h, int split, COLORREF left, COLORREF right)
{
    CSurface picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.SetPixelARGB(x, y, Argb(x < split ? left : right));
    ASSERT_TRUE(picture.SavePng((SkinDir() + "/" + name).c_str()));
}

void WriteClear(const std::string& name, int w, int h)
{
    CSurface picture(w, h);
    ASSERT_TRUE(picture.SavePng((SkinDir() + "/" + name).c_str()));
}

std::string Eval(const std::string& code) { return sarvo::test::EvalScript(code); }

namespace {

// The script callback receives no user data, so its target is held here. The widget must outlive
// every script call to dropFirstChild.
CZyWidget* g_dropFrom = nullptr;

// Does nothing without a target or children. Returning true tells the engine that no exception was
// raised.
bool DropFirstChild(JSContext*, unsigned argc, JS::Value* vp)
{
    ZyScriptArgs::Begin(argc, vp);
    if (g_dropFrom && g_dropFrom->GetChildCount() > 0)
        g_dropFrom->DeleteChild(0);
    return true;
}

}  // namespace

void DefineDropFirstChild(CZyWidget& parent)
{
    g_dropFrom = &parent;
    JSContext* cx = g_JavaScript->GetJsContext();
    // Rooted so that the garbage collector keeps track of the object during the call.
    JS::RootedObject global(cx, g_JavaScript->GetGlobalObject());
    ASSERT_NE(JS_DefineFunction(cx, global, "dropFirstChild", DropFirstChild, 0, 0), nullptr);
}

ScopedLanguages::ScopedLanguages(const std::string& dirName,
                                 std::initializer_list<std::pair<const char*, const char*>> files, const char* language)
{
    const std::string dir = Scratch() + "/" + dirName;
    std::filesystem::create_directories(dir);
    for (const auto& [name, text] : files)
        std::ofstream(dir + "/" + name) << text;
    // A language reads its directory when it is made.
    savedPath = g_Setting->languagePath;
    // The previous language is kept alive, not deleted, so the destructor can put it back.
    savedLanguage = g_Language;
    g_Setting->languagePath = dir;
    g_Language = new CZyLanguage();
    g_Language->SetLanguage(language);
}

ScopedLanguages::~ScopedLanguages()
{
    // Deletes the temporary language before restoring the saved pointer. Nested scopes must end in
    // reverse order, or a stale language returns.
    delete g_Language;
    g_Language = savedLanguage;
    g_Setting->languagePath = savedPath;
}

void LoadSkinWith(CZyWidget& widget, const std::string& css)
{
    {
        // The inner scope closes the file, so the style sheet is complete on disk before UCss is
        // given its path.
        std::ofstream file(SkinDir() + "/gui.css");
        file << css;
    }
    UCss skin(SkinDir() + "/gui.css");
    UCss* before = g_SkinCss;
    // Points the global at a local object, so it has to be restored before this function returns.
    g_SkinCss = &skin;
    widget.LoadSkin(true, true);
    g_SkinCss = before;
}

HostWindow::HostWindow(Attributes attributes) : HostWindow(std::make_unique<CZyWindow>(), attributes) {}

HostWindow::HostWindow(std::unique_ptr<CZyWindow> own, Attributes attributes) : window(std::move(own))
{
    window->Put("id", "host");
    window->Put("layout", "none");
    window->Put("left", "100");
    window->Put("top", "100");
    window->Put("width", "400");
    window->Put("height", "300");
    window->Put("round", "false");
    window->Put("background-color", "rgb(10,200,30)");
    // Put after the defaults, so that a caller can give its own value for the same key.
    for (const auto& [key, value] : attributes)
        window->Put(key, value);
    window->preCreateControl();
}

HostWindow::~HostWindow()
{
    // The window goes first; pumping then handles messages left by its destruction.
    window.reset();
    sarvo::headless::Pump();
}

// Script objects are created only if bind is set, after the controls and before the skin. The
// final pump lets pending messages be handled before a test reads pixels.
void HostWindow::Show(bool bind, bool skinned)
{
    window->CreateControl();
    if (bind)
        window->CreateScriptObject();
    window->LoadSkin(true, skinned);
    window->ShowModalLess();
    sarvo::headless::Pump();
}

POINT HostWindow::Screen(int x, int y) const
{
    POINT p{x, y};
    ::ClientToScreen(Handle(), &p);
    return p;
}

void ClickCentre(HWND hwnd)
{
    RECT r;
    ::GetWindowRect(hwnd, &r);
    sarvo::headless::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

COLORREF PixelOf(HWND hwnd, int x, int y) { return sarvo::headless::Pixel(hwnd, x, y); }

RECT InkBox(HWND hwnd, int w, int h, COLORREF colour)
{
    // Starts inside out so that the first match sets all four sides. Right and bottom are
    // exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}.
    RECT box{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (PixelOf(hwnd, x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // Without a match the right side is still 0, and the inside-out box is replaced by an empty
    // one.
    if (box.right <= box.left)
        return RECT{};
    return box;
}

}  // namespace controltest
