/*
 * Runs one application directory from command line to exit status. ParseArguments fills Options;
 * Runner::Run resolves the target, picks the backend, settles the single-instance question and
 * brackets Open between InitSarvo and DestorySarvo. Open loads the document root and either prints
 * it through Dump or passes it to Show, which blocks in the root's modal loop; with a watcher,
 * Open repeats Rebuild and Show. Work wanted while the windows are up enters that loop through
 * ShownTimer, which finds the Runner in a static pointer and the root and window in members that
 * Show sets around DoModal.
 */
#include "SarvoRunner.h"

#include "RunApp.h"
#include "Watcher.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>
#include <vector>

#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CSurface.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Path.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace fs = std::filesystem;

namespace sarvo::run {

std::string UsageText()
{
    return "usage: sarvo-run DIR [--backend sdl|headless] [--skin NAME] [--lang NAME] [--screenshot FILE.png]\n"
           "                [--single-instance NAME] [-- ARG...]\n"
           "       sarvo-run DIR --watch [--backend sdl|headless] [--skin NAME] [--lang NAME] [-- ARG...]\n"
           "       sarvo-run DIR [--skin NAME] [--lang NAME] --drive TEST.js [-- ARG...]\n"
           "       sarvo-run DIR --dump\n"
           "       sarvo-run DIR --lint [--json]\n"
           "  DIR is an application directory holding main.xul (or the path of DIR/main.xul).\n"
           "  --screenshot renders the shown windows headless into FILE.png and exits.\n"
           "  --watch rebuilds the windows when a document, stylesheet, picture or script changes\n"
           "    (a skin or language file alone refreshes them), keeping places and widget state.\n"
           "  --drive runs TEST.js against the application on the headless display with its\n"
           "    Test object (docs/testing.md) and prints TAP; exit 0 passed, 1 a check failed,\n"
           "    2 the script threw or the application did not start.\n"
           "  --dump prints the laid-out widget tree without making windows.\n"
           "  --lint checks documents, pictures of every skin, stylesheets, languages and scripts\n"
           "    without showing anything and prints path:line: error|warning: message (--json: a\n"
           "    JSON array); exit 0 no error, 1 errors found, 2 DIR is no application.\n"
           "  -- ARG... is the application's own command line: FILE opens FILE (the scripts'\n"
           "    global function OpenDocumentFile(a) gets its absolute path as a[2] once the\n"
           "    documents' scripts have run; nothing is called when they define none);\n"
           "    -p FILE, -pt FILE PRINTER DRIVER PORT, -dde, -automation, -embedding, -register\n"
           "    and -unregister start the application normally (nothing is printed or opened).\n"
           "    Switches start with \"-\" and ignore case; after a second \"--\" every ARG is a file.\n"
           "  --single-instance NAME keeps one running instance of the application under NAME:\n"
           "    a second start with a file hands the file to the first (which opens it as above)\n"
           "    and exits 0 at once; without a file it brings the first one's window to the front\n"
           "    (restored when minimised) and exits 0; a print or other command runs normally.\n"
           "    The name is held in $XDG_RUNTIME_DIR/sarvo (else /tmp/sarvo-UID) while the first runs.\n"
           "  Scripts of an application run by sarvo-run may call Print(text, ...) to write a line\n"
           "    to standard output.\n";
}

// Works in two steps: the loop collects the options in whatever order they come, and the checks
// after it reject combinations that exclude each other. A repeated option keeps its last value. A
// missing target counts as a plain usage request, like --help, so error is left empty.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error)
{
    // Takes the argument after the option and moves i onto it, so the loop's own ++i then skips
    // the value. A missing or empty value is an error.
    auto value = [&](int& i, const std::string& name, std::string& into) {
        if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
            error = name + " needs a value";
            return false;
        }
        into = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            // Everything after the first "--" is copied unread: "DIR -- -p a.txt" gives the
            // arguments "-p" and "a.txt". A second "--" is kept among them for the application's
            // own parser.
            options.arguments.assign(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "--dump") {
            options.dump = true;
        } else if (arg == "--lint") {
            options.lint = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--watch") {
            options.watch = true;
        } else if (arg == "--backend") {
            if (!value(i, arg, options.backend))
                return false;
            if (options.backend != "sdl" && options.backend != "headless") {
                error = "unknown backend \"" + options.backend + "\" (sdl or headless)";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(i, arg, options.screenshot))
                return false;
        } else if (arg == "--drive") {
            if (!value(i, arg, options.drive))
                return false;
        } else if (arg == "--single-instance") {
            if (!value(i, arg, options.singleInstance))
                return false;
        } else if (arg == "--skin") {
            if (!value(i, arg, options.skin))
                return false;
        } else if (arg == "--lang") {
            if (!value(i, arg, options.language))
                return false;
        } else if (arg == "-h" || arg == "--help") {
            error.clear();
            return false;
        } else if (arg.rfind("--", 0) == 0) {
            error = "unknown option " + arg;
            return false;
        } else if (!options.target.empty()) {
            error = "more than one application given";
            return false;
        } else {
            options.target = arg;
        }
    }
    // The combination checks wait until here because an option's partner may come later on the
    // line, as in "--json DIR --lint".
    if (options.target.empty()) {
        error.clear();
        return false;
    }
    if (options.json && !options.lint) {
        error = "--json goes with --lint";
        return false;
    }
    if (options.lint && (options.dump || options.watch || !options.screenshot.empty() || !options.drive.empty() ||
                         !options.backend.empty())) {
        error = "--lint shows nothing; it cannot be used with --dump, --watch, --screenshot, --drive or --backend";
        return false;
    }
    if (!options.singleInstance.empty() && (options.lint || options.dump)) {
        error = "--single-instance runs the application; it cannot be used with --lint or --dump";
        return false;
    }
    // An explicit "headless" agrees with --screenshot and passes; so does no backend at all, for
    // which Run chooses headless itself.
    if (!options.screenshot.empty() && options.backend == "sdl") {
        error = "--screenshot renders headless; it cannot be used with --backend sdl";
        return false;
    }
    if (!options.drive.empty() && (options.dump || !options.screenshot.empty() || options.backend == "sdl")) {
        error = "--drive runs headless; it cannot be used with --dump, --screenshot or --backend sdl";
        return false;
    }
    if (options.dump && !options.screenshot.empty()) {
        error = "--dump and --screenshot exclude each other";
        return false;
    }
    if (options.watch && (options.dump || !options.screenshot.empty() || !options.drive.empty())) {
        error = "--watch keeps the windows open; it cannot be used with --dump, --screenshot or --drive";
        return false;
    }
    return true;
}

namespace {

// The settings as InitSetting derives them from an executable inside dir.
void PointSettingsAt(const std::string& dir)
{
    // Needs the settings and language objects to exist, so Run calls InitSarvo before Open gets
    // here. With dir "/apps/demo" the skins are looked up in "/apps/demo/skin" and the languages
    // in "/apps/demo/lang".
    CZySetting& s = *g_Setting;
    s.exeDir = dir;
    s.moduleFileName = sarvo::JoinPath(dir, "sarvo-run");
    s.skinPath = sarvo::JoinPath(dir, "skin");
    s.languagePath = sarvo::JoinPath(dir, "lang");
    s.helpPath = sarvo::JoinPath(dir, "help");
    s.profilePath = sarvo::JoinPath(dir, "profile");
    s.scriptPath = sarvo::JoinPath(dir, "script");
    s.xulPath = dir;
    s.tempDir = sarvo::JoinPath(dir, "script");
    // The language table read its directory while InitSarvo ran.
    g_Language->directory = s.languagePath;
    // The directory has to be set before the search, and the search has to come before a language
    // is chosen. Open may then replace this choice with the one named by --lang.
    g_Language->SearchLanguageFiles();
    g_Language->SetLanguage();
}

std::string ClassName(const CZyWidget& w)
{
    const char* mangled = typeid(w).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If demangling
    // fails, the mangled name is returned instead.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
}

void DumpWidget(CZyWidget* w, int depth)
{
    // "%*s" with an empty string prints depth * 2 spaces, so a widget at depth 2 is indented by 4.
    // A parent is printed before its children, which are one level deeper.
    std::printf("%*s%s id=\"%s\" CONTROL_ID=%s rect=%d,%d,%d,%d\n", depth * 2, "", ClassName(*w).c_str(),
                w->Get(std::string("id"), true).c_str(), w->Get(std::string("CONTROL_ID"), true).c_str(), w->left,
                w->top, w->width, w->height);
    for (int i = 0; i < w->GetChildCount(); ++i)
        DumpWidget(w->GetChild(i), depth + 1);
}

// Without a display message boxes are answered by their default button; say
// what they showed, since nobody saw them.
void ReportUnshownMessageBoxes()
{
    // The policy is global to the process; Open takes it off again once the last root is gone.
    sarvo::SetMessageBoxPolicy([](const sarvo::MessageBoxRecord& box) {
        std::fprintf(stderr, "sarvo-run: message box \"%s\": %s\n", box.caption.c_str(), box.text.c_str());
        return sarvo::DefaultMessageBoxAnswer(box.type);
    });
}

bool LoadFailed(CZyXul2& root, const std::string& mainXul)
{
    // The root can exist although its main document does not, so both a missing document and one
    // marked as failed count.
    CZySingleXul* main = root.getRoot();
    if (!main || main->LoadFailed()) {
        std::fprintf(stderr, "sarvo-run: could not load %s\n", mainXul.c_str());
        return true;
    }
    return false;
}

// Source over destination for premultiplied pixels.
uint32_t Over(uint32_t src, uint32_t dst)
{
    // Each channel is s + d * (255 - a) / 255, alpha included. Half-covering red 0x80800000 over
    // opaque blue 0xFF0000FF gives 0xFF80007F: red 128, blue 255 * 127 / 255 = 127, alpha 128 +
    // 127 = 255. The cap at 255 stops a channel from spilling into its neighbour when a colour is
    // larger than its alpha allows.
    uint32_t a = src >> 24;
    if (a == 255)
        return src;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
        out |= std::min<uint32_t>(255, s + d * (255 - a) / 255) << shift;
    }
    return out;
}

BOOL CollectWindow(HWND hwnd, LPARAM param)
{
    // param carries the address of the caller's vector, and TRUE keeps the enumeration going to
    // the next window.
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

}  // namespace

// The thread timer that runs the shown-window work inside the modal loop.
struct ShownTimer {
    // A timer callback gets no pointer of its own, so the Runner is passed here. That allows one
    // waiting Runner at a time in the process.
    static Runner* runner;
    static void Fire(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        // The pointer is taken and cleared before any work starts. The work may pump messages, and
        // a further call of Fire then finds no runner and returns.
        Runner* r = runner;
        runner = nullptr;
        if (!r || !r->shownRoot || !r->shownWindow)
            return;
        // The window may have been closed between setting the timer and this call.
        HWND main = r->shownWindow->GetSafeHwnd();
        if (!::IsWindow(main))
            return;
        // Whatever is still queued (layout, painting) happens first.
        if (sarvo::headless::Backend())
            sarvo::headless::Pump();
        // The close is posted, not sent: the window is still there when whileShown runs below, and
        // the modal loop handles the message after this function has returned.
        if (!r->options.screenshot.empty()) {
            r->screenshotFailed = !r->WriteScreenshot(r->options.screenshot);
            ::PostMessage(main, WM_CLOSE, 0, 0);
        }
        if (r->whileShown && ::IsWindow(main))
            r->whileShown(*r->shownRoot, *r->shownWindow);
    }
};
Runner* ShownTimer::runner = nullptr;

Runner::Runner(Options options) : options(std::move(options)) {}

// Defined here, where Watcher and RunApp are complete types; the header declares them by name
// alone, and unique_ptr needs the full type to delete them.
Runner::~Runner() = default;

int Runner::Run()
{
    std::error_code ec;
    fs::path path = fs::absolute(sarvo::ToNativePath(options.target), ec);
    fs::path dir = path, mainXul = path / "main.xul";
    // A target that is no directory is taken as the main document itself, and its parent becomes
    // the application directory: "/apps/demo/main.xul" gives "/apps/demo". A path that does not
    // exist takes the same way and fails the file check below.
    if (!fs::is_directory(path, ec)) {
        dir = path.parent_path();
        mainXul = path;
    }
    if (!fs::is_regular_file(mainXul, ec)) {
        std::fprintf(stderr, "sarvo-run: %s has no main.xul\n", dir.string().c_str());
        return 1;
    }
    // Made absolute now, so that a later change of the working directory does not move the output.
    if (!options.screenshot.empty())
        options.screenshot = fs::absolute(options.screenshot, ec).string();
    // A directory without a trailing separator, as the settings keep it.
    std::string dirText = dir.lexically_normal().string();
    // A target of "." in /apps/demo normalises to "/apps/demo/" and is cut to "/apps/demo". The
    // size check keeps the root directory "/" from becoming empty.
    while (dirText.size() > 1 && dirText.back() == '/')
        dirText.pop_back();

    // The backend is chosen when it is first used, from the environment.
    std::string backend = options.screenshot.empty() ? options.backend : "headless";
    // Has to happen before anything asks for the backend. An empty choice leaves a SARVO_BACKEND
    // from the environment in force, and a dump makes no windows, so it sets nothing.
    if (!backend.empty() && !options.dump)
        setenv("SARVO_BACKEND", backend.c_str(), 1);

    // The instance check comes first: a second instance hands its request over without starting anything.
    app = std::make_unique<RunApp>(dirText, options.singleInstance, options.arguments);
    // A false result means that a running instance has taken the request. InitSarvo has not been
    // called yet, so dropping app is the whole cleanup.
    if (!options.singleInstance.empty() && !options.dump && !app->InitInstance(options.singleInstance.c_str())) {
        app.reset();
        handedOver = true;
        return 0;
    }
    InitSarvo();
    // The engine must be running for this, so it follows InitSarvo, and it comes before Open so
    // that the documents' scripts can call Print while they load.
    RunApp::DefineHostFunctions();
    int status = Open(dirText, mainXul.lexically_normal().string());
    // Open owns the root and has destroyed it by the time it returns, so no document outlives the
    // library. app is kept until after the shutdown.
    DestorySarvo();
    app.reset();
    return status;
}

// The steps depend on each other: the paths are set first, the skin and language are checked
// against them, and the documents are loaded last. A wrong name therefore ends the run before a
// document is read.
int Runner::Open(const std::string& dir, const std::string& mainXul)
{
    PointSettingsAt(dir);
    if (!options.skin.empty()) {
        if (!fs::is_directory(sarvo::JoinPath(g_Setting->getSkinPath(), options.skin))) {
            std::fprintf(stderr, "sarvo-run: no skin \"%s\" in %s\n", options.skin.c_str(),
                         g_Setting->getSkinPath().c_str());
            return 1;
        }
        // This records the name; the skin itself is loaded in Show, once the main window exists.
        g_Setting->setSkinName(options.skin);
    }
    if (!options.language.empty()) {
        // The option names a language without its extension, so the extension the language table
        // uses is added before the file is looked for.
        std::string file = sarvo::JoinPath(g_Setting->getLanguagePath(), options.language + g_Language->extension);
        if (!fs::is_regular_file(file)) {
            std::fprintf(stderr, "sarvo-run: no language \"%s\" in %s\n", options.language.c_str(),
                         g_Setting->getLanguagePath().c_str());
            return 1;
        }
        g_Setting->setLanguageName(options.language);
        g_Language->SetLanguage(options.language);
    }

    if (options.dump) {
        // The log is emptied first, so that the messages printed below all come from loading these
        // documents.
        sarvo::ClearMessageBoxLog();
        auto root = std::make_unique<CZyXul2>(mainXul.c_str());
        // This path does not go through CreateMe, so the global root is set by hand before the
        // documents are loaded by SetRoot.
        g_RootXul = root.get();
        root->preCreateControl();
        root->SetRoot("");
        for (const sarvo::MessageBoxRecord& box : sarvo::MessageBoxLog())
            std::fprintf(stderr, "sarvo-run: %s\n", box.text.c_str());
        if (LoadFailed(*root, mainXul))
            return 1;
        return Dump(*root);
    }

    Backend& display = GetBackend();
    // The environment variable is a request, and the backend obtained can be another one.
    // Comparing names turns that into an error instead of a run on the wrong display.
    if (!options.backend.empty() && options.backend != display.Name()) {
        std::fprintf(stderr, "sarvo-run: the %s backend is not available here (is a display running?)\n",
                     options.backend.c_str());
        return kNoDisplay;
    }
    // Running unseen has to be asked for. With neither --backend nor --screenshot, a display that
    // shows no windows ends the run with kNoDisplay.
    if (options.backend.empty() && options.screenshot.empty() && !display.ShowsWindows()) {
        std::fprintf(stderr, "sarvo-run: no display found; use --screenshot FILE.png to render the application, "
                             "or --backend headless to run it without showing it\n");
        return kNoDisplay;
    }
    ReportUnshownMessageBoxes();

    auto root = std::make_unique<CZyXul2>(mainXul.c_str());
    root->CreateMe();
    if (LoadFailed(*root, mainXul))
        return 1;
    if (options.watch) {
        // Starts after the documents have loaded, and is given the root before Show so that a
        // change during the modal loop can ask for a rebuild.
        watcher = std::make_unique<Watcher>(dir, mainXul);
        std::string error;
        if (!watcher->Start(error)) {
            std::fprintf(stderr, "sarvo-run: %s\n", error.c_str());
            return 1;
        }
        watcher->Adopt(*root);
    }
    int status = Show(*root);
    // A main window that was closed meanwhile ends the run all the same.
    auto mainOpen = [&root] {
        auto* main = dynamic_cast<CZyWindow*>(root->getRootWindow());
        return main && ::IsWindow(main->GetSafeHwnd());
    };
    // Show returns in the middle of a watched run when a rebuild is wanted. Rebuild takes
    // ownership of the old root and returns the one to show next; the status of the last Show is
    // the one reported.
    while (watcher && watcher->RebuildRequested() && mainOpen()) {
        root = watcher->Rebuild(std::move(root));
        status = Show(*root);
    }
    // The watcher was handed the root by Adopt or Rebuild, so it goes first. The message box
    // policy stays until the root is gone, because closing documents may still raise a box.
    watcher.reset();
    root.reset();
    sarvo::SetMessageBoxPolicy(nullptr);
    return status;
}

// All windows are laid out before the first line is printed, so the output shows finished
// rectangles.
int Runner::Dump(CZyXul2& root)
{
    for (int d = 0; d < root.GetChildCount(); ++d) {
        CZyWidget* doc = root.GetChild(d);
        for (int i = 0; i < doc->GetChildCount(); ++i) {
            CZyWidget* window = doc->GetChild(i);
            // No window is created that could report its size, so the layout starts from the width
            // and height the window element holds.
            window->curWidth = window->width;
            window->curHeight = window->height;
            window->CalculateLayout();
        }
    }
    for (int d = 0; d < root.GetChildCount(); ++d) {
        // Children of the root that are not documents are passed over here, although the layout
        // pass above covers each child.
        if (auto* doc = dynamic_cast<CZySingleXul*>(root.GetChild(d))) {
            std::printf("document %s\n", doc->getPath().c_str());
            for (int i = 0; i < doc->GetChildCount(); ++i)
                DumpWidget(doc->GetChild(i), 1);
        }
    }
    return 0;
}

// Shows one root until its modal loop ends and turns the way it ended into an exit status. Open
// calls it again for each rebuilt root, so what should happen once per run is guarded by a member.
int Runner::Show(CZyXul2& root)
{
    auto* main = dynamic_cast<CZyWindow*>(root.getRootWindow());
    if (!main) {
        std::fprintf(stderr, "sarvo-run: %s has no window element\n", root.getPath().c_str());
        return 1;
    }
    HWND mainHandle = main->GetSafeHwnd();
    // Two cases share a missing handle: windowCreated is false when the window never came up,
    // which is an error, and true when it existed and was closed again. The second is a normal end
    // unless a screenshot was asked for.
    if (!::IsWindow(mainHandle)) {
        if (!main->windowCreated) {
            std::fprintf(stderr, "sarvo-run: the main window could not be created\n");
            return 1;
        }
        // A script closed it while the documents loaded: the application ended normally.
        if (!options.screenshot.empty()) {
            std::fprintf(stderr, "sarvo-run: the main window closed while loading; nothing to write to %s\n",
                         options.screenshot.c_str());
            return 1;
        }
        return 0;
    }
    root.LoadSkin(g_Setting->getSkinName(), true, true);
    if (app) {
        app->m_pMainWnd = main;
        // The flag is set before the call and stays set, so a root rebuilt under --watch does not
        // open the file again. The main window is already known to app when the scripts receive
        // the path.
        if (!commandLineFileOpened) {
            commandLineFileOpened = true;
            app->OpenCommandLineFile();
        }
    }

    // The timer belongs to no window and fires from the message loop, so Fire runs once DoModal is
    // dispatching messages. The root, the window and the runner are set before it can fire.
    if (!options.screenshot.empty() || whileShown) {
        shownRoot = &root;
        shownWindow = main;
        ShownTimer::runner = this;
        ::SetTimer(nullptr, 0, 0, &ShownTimer::Fire);
    }
    root.DoModal();
    if (app)
        app->m_pMainWnd = nullptr;
    // Cleared here as well as in Fire, because the loop may end before the timer has fired; a late
    // call then finds nothing to work on.
    ShownTimer::runner = nullptr;
    shownRoot = nullptr;
    shownWindow = nullptr;
    // Comes before the checks below: in a rebuild the main window is still open on purpose, and
    // the last check would report that as an abnormal end.
    if (watcher && watcher->RebuildRequested() && ::IsWindow(mainHandle))
        return 0;

    // WriteScreenshot has already printed the reason, so only the status is left to return.
    if (screenshotFailed)
        return 1;
    if (!options.screenshot.empty())
        std::printf("sarvo-run: wrote %s\n", options.screenshot.c_str());
    // Closing the main window is the normal way out of the loop. If the window is still there,
    // something else ended the loop, and the run counts as failed.
    if (::IsWindow(mainHandle)) {
        std::fprintf(stderr, "sarvo-run: the application ended without closing its main window\n");
        return 1;
    }
    return 0;
}

bool Runner::WriteScreenshot(const std::string& path)
{
    std::vector<HWND> tops;
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&tops));
    // EnumWindows lists the topmost window first. Painting in the reverse order lets upper windows
    // cover lower ones.
    std::reverse(tops.begin(), tops.end());  // bottom of the stacking order first
    auto* display = sarvo::headless::Backend();
    RECT bounds{};
    bool any = false;
    for (HWND top : tops) {
        // Without a headless display each window is skipped, any stays false and the function
        // returns before display is used below.
        if (!display || !sarvo::headless::IsShownOnDisplay(top))
            continue;
        RECT r = sarvo::headless::DisplayRect(top);
        // Grows the rectangle to hold each shown window: {10,10,110,60} and {100,0,200,50} give
        // {10,0,200,60}, a picture of 190 by 60 pixels. The first window is taken as it is, since
        // joining it with the zeroed bounds would pull in the corner 0,0.
        bounds = any ? RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                            std::max(bounds.bottom, r.bottom)}
                     : r;
        any = true;
    }
    if (!any) {
        std::fprintf(stderr, "sarvo-run: no window is shown; nothing to write to %s\n", path.c_str());
        return false;
    }
    CSurface picture(bounds.right - bounds.left, bounds.bottom - bounds.top);
    for (HWND top : tops) {
        if (!sarvo::headless::IsShownOnDisplay(top))
            continue;
        const HeadlessBackend::DisplayWindow* w = display->Find(top);
        CSurface frame = sarvo::headless::Snapshot(top);
        if (!w || !frame.IsValid())
            continue;
        // Moves from display to picture coordinates: a window at left 100 with bounds starting at
        // 10 is drawn from column 90.
        int ox = w->rect.left - bounds.left, oy = w->rect.top - bounds.top;
        // The shape's rectangles are relative to the window's own corner, and their right and
        // bottom edges lie outside. A window without a shape is drawn whole.
        auto inShape = [w](int x, int y) {
            if (!w->shaped)
                return true;
            for (const RECT& r : w->shape)
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                    return true;
            return false;
        };
        // A snapshot can be larger than what is left of the picture from its offset on. Taking the
        // smaller value keeps the writes inside the rows: at column 90 of a 190 pixel picture, at
        // most 100 columns are copied.
        int rows = std::min(frame.Height(), picture.Height() - oy);
        int columns = std::min(frame.Width(), picture.Width() - ox);
        for (int y = 0; y < rows; ++y) {
            const uint32_t* src = frame.Row(y);
            uint32_t* dst = picture.Row(y + oy);
            for (int x = 0; x < columns; ++x)
                if (inShape(x, y))
                    dst[x + ox] = Over(src[x], dst[x + ox]);
        }
    }
    picture.MarkDirty();
    if (!picture.SavePng(path.c_str())) {
        std::fprintf(stderr, "sarvo-run: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace sarvo::run
