#include "Watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "controls/CZyButton.h"
#include "controls/CZyCheckBox.h"
#include "controls/CZyEdit.h"
#include "controls/CZyStatic.h"
#include "frame/CZySetting.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/core/WinApi.h"
#include "platform/sys/MessageBox.h"
#include "window/CZyWindow.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace fs = std::filesystem;

namespace sarvo::run {

namespace {

bool Under(const std::string& file, const std::string& folder)
{
    return !folder.empty() && file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 &&
           file[folder.size()] == '/';
}

std::string LowerExtension(const std::string& file)
{
    std::string ext = fs::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Calls visit(widget, path) for every widget of root that has a script
// object of its own, with the path scripts reach it by: a window's object
// lives on the global object, any other on the nearest ancestor that has one.
void ForEachScripted(CZyWidget* w, const std::string& parentPath,
                     const std::function<void(CZyWidget&, const std::string&)>& visit)
{
    std::string path = parentPath;
    if (w->scriptObject && !w->name.empty()) {
        path = dynamic_cast<CZyWindow*>(w) || parentPath.empty() ? w->name : parentPath + "." + w->name;
        visit(*w, path);
    }
    for (CZyWidget* child : w->children)
        ForEachScripted(child, path, visit);
}

void ForEachScripted(CZyXul2& root, const std::function<void(CZyWidget&, const std::string&)>& visit)
{
    for (CZyWidget* document : root.children)
        if (dynamic_cast<CZySingleXul*>(document))
            ForEachScripted(document, "", visit);
}

std::string WindowText(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return static_cast<const char*>(text);
}

// One row per kind of value a control holds: how to read it now and as its
// document gives it in the current language (false when the widget is not
// of that kind or has no window), and how to put it back. A control whose
// state should survive a rebuild adds its row here.
// One row per kind of value a control holds: how to read it now and as its
// document gave it (false when the widget is not of that kind or has no
// window), and how to put it back. A control whose state should survive a
// rebuild adds its row here. Captions are carried as their raw "label",
// which a script's SetText replaces, so that they show in the language of
// the moment; label is the one the document loaded with.
struct StateRow {
    const char* kind;
    bool (*get)(CZyWidget&, const std::string& label, std::string& now, std::string& fromDocument);
    void (*put)(CZyWidget&, const std::string&);
};

template <class Control>
Control* Live(CZyWidget& w)
{
    auto* c = dynamic_cast<Control*>(&w);
    return c && c->HasWindow() ? c : nullptr;
}

const StateRow kStateRows[] = {
    {"label",
     [](CZyWidget& w, const std::string& label, std::string& now, std::string& fromDocument) {
         if (!Live<CZyButton>(w) && !Live<CZyCheckBox>(w) && !Live<CZyStatic>(w))
             return false;
         now = w.Get(std::string("label"), true);
         fromDocument = label;
         return true;
     },
     [](CZyWidget& w, const std::string& v) {
         if (auto* b = Live<CZyButton>(w)) {
             b->SetText(v);
         } else if (auto* s = Live<CZyStatic>(w)) {
             s->SetText(v);
         } else if (auto* c = Live<CZyCheckBox>(w)) {
             c->Put("label", v);
             c->RefreshLanguage();
         }
     }},
    {"text",
     [](CZyWidget& w, const std::string&, std::string& now, std::string& fromDocument) {
         auto* e = Live<CZyEdit>(w);
         if (!e)
             return false;
         now = WindowText(*e);
         fromDocument.clear();  // an edit starts empty
         return true;
     },
     [](CZyWidget& w, const std::string& v) {
         if (auto* e = Live<CZyEdit>(w))
             e->SetWindowText(v.c_str());
     }},
    {"check",
     [](CZyWidget& w, const std::string&, std::string& now, std::string& fromDocument) {
         auto* c = Live<CZyCheckBox>(w);
         if (!c)
             return false;
         now = std::to_string(c->GetCheckState());
         fromDocument = c->initialCheck ? "1" : "0";
         return true;
     },
     [](CZyWidget& w, const std::string& v) {
         if (auto* c = Live<CZyCheckBox>(w))
             c->SetCheckState(v == "1" ? 1 : 0);
     }},
};

// The translations a language file gives: its entries with a value, in
// order. The library itself appends the keys it missed, without values, to
// the current language's file; such a write changes nothing shown.
std::string Translations(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::string> entries;
    std::string line, section;
    auto trim = [](std::string t) {
        const char* space = " \t\r";
        t.erase(0, t.find_first_not_of(space));
        t.erase(t.find_last_not_of(space) + 1);
        return t;
    };
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line;
            continue;
        }
        size_t equals = line.find('=');
        if (equals == std::string::npos || line[0] == ';' || line[0] == '#' || trim(line.substr(equals + 1)).empty())
            continue;
        entries.push_back(section + trim(line.substr(0, equals)) + "=" + trim(line.substr(equals + 1)));
    }
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const std::string& entry : entries)
        all += entry + "\n";
    return all;
}

}  // namespace

Change ClassifyChange(const std::string& file)
{
    const std::string ext = LowerExtension(file);
    const bool picture = ext == ".png" || ext == ".bmp" || ext == ".gif" || ext == ".jpg" || ext == ".jpeg" ||
                         ext == ".ico";
    if (g_Setting && Under(file, g_Setting->getSkinPath()))
        return picture || ext == ".css" ? Change::Skin : Change::None;
    if (g_Setting && Under(file, g_Setting->getLanguagePath())) {
        const std::string& langExt = g_Language ? g_Language->extension : std::string(".lang");
        return file.size() > langExt.size() && file.compare(file.size() - langExt.size(), langExt.size(), langExt) == 0
                   ? Change::Language
                   : Change::None;
    }
    if (ext == ".xul" || ext == ".css" || ext == ".js" || picture)
        return Change::Document;
    return Change::None;
}

WidgetStates::Labels WidgetStates::TakeLabels(CZyXul2& root)
{
    WidgetStates::Labels labels;
    ForEachScripted(root,
                    [&](CZyWidget& w, const std::string& path) { labels.emplace(path, w.Get(std::string("label"), true)); });
    return labels;
}

WidgetStates WidgetStates::Capture(CZyXul2& root, const Labels& labels)
{
    WidgetStates states;
    ForEachScripted(root, [&](CZyWidget& w, const std::string& path) {
        auto label = labels.find(path);
        const std::string& raw = label == labels.end() ? std::string() : label->second;
        for (const StateRow& row : kStateRows) {
            std::string now, fromDocument;
            if (row.get(w, raw, now, fromDocument) && now != fromDocument)
                states.values.emplace(Key{path, row.kind}, std::move(now));
        }
    });
    return states;
}

void WidgetStates::ApplyTo(CZyXul2& root) const
{
    ForEachScripted(root, [&](CZyWidget& w, const std::string& path) {
        for (const StateRow& row : kStateRows) {
            auto it = values.find(Key{path, row.kind});
            std::string now, fromDocument;
            if (it != values.end() && row.get(w, "", now, fromDocument) && now != it->second)
                row.put(w, it->second);
        }
    });
}

std::map<std::string, RECT> WindowPlaces(CZyXul2& root)
{
    std::map<std::string, RECT> places;
    ForEachScripted(root, [&](CZyWidget& w, const std::string& path) {
        auto* window = dynamic_cast<CZyWindow*>(&w);
        if (window && ::IsWindow(window->GetSafeHwnd())) {
            RECT r;
            window->GetWindowRect(&r);
            places.emplace(path, r);
        }
    });
    return places;
}

void PlaceWindows(CZyXul2& root, const std::map<std::string, RECT>& places)
{
    ForEachScripted(root, [&](CZyWidget& w, const std::string& path) {
        auto* window = dynamic_cast<CZyWindow*>(&w);
        auto it = places.find(path);
        if (window && it != places.end() && ::IsWindow(window->GetSafeHwnd())) {
            const RECT& r = it->second;
            window->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        }
    });
}

namespace {

// Thread timers carry no data: the one watcher of the process.
Watcher* g_watcher = nullptr;

void PollTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_watcher)
        g_watcher->Poll();
}

}  // namespace

Watcher::Watcher(std::string dir, std::string mainXul) : dir(std::move(dir)), mainXul(std::move(mainXul)) {}

Watcher::~Watcher()
{
    if (timer)
        ::KillTimer(nullptr, timer);
    if (g_watcher == this)
        g_watcher = nullptr;
    if (fd >= 0)
        ::close(fd);
}

bool Watcher::Start(std::string& error)
{
    fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot watch files: ") + std::strerror(errno);
        return false;
    }
    AddWatches(dir);
    if (folders.empty()) {
        error = "cannot watch " + dir + ": " + std::strerror(errno);
        return false;
    }
    std::error_code ec;
    for (fs::directory_iterator it(g_Setting->getLanguagePath(), ec), end; !ec && it != end; it.increment(ec))
        if (ClassifyChange(it->path().string()) == Change::Language)
            languageTexts[it->path().string()] = Translations(it->path().string());
    g_watcher = this;
    timer = ::SetTimer(nullptr, 0, kPollMs, &PollTimer);
    return true;
}

void Watcher::AddWatches(const std::string& folder)
{
    constexpr uint32_t mask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_ONLYDIR;
    int wd = inotify_add_watch(fd, folder.c_str(), mask);
    if (wd < 0)
        return;
    folders[wd] = folder;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec) && it->path().filename().string().front() != '.')
            AddWatches(it->path().string());
}

bool Watcher::LanguageTextsChanged(const std::string& file)
{
    std::string now = Translations(file);
    auto [it, added] = languageTexts.try_emplace(file, now);
    if (added)
        return true;
    if (it->second == now)
        return false;
    it->second = std::move(now);
    return true;
}

void Watcher::Adopt(CZyXul2& running)
{
    root = &running;
    rebuildRequested = false;
    labels = WidgetStates::TakeLabels(running);
}

void Watcher::Read()
{
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (char* p = buffer; p < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            p += sizeof(inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                // Changes were lost: the files may be anything now.
                pendingDocument = true;
                lastChange = ::GetTickCount();
                continue;
            }
            auto folder = folders.find(event->wd);
            if (folder == folders.end() || event->len == 0)
                continue;
            std::string file = folder->second + "/" + event->name;
            if (event->mask & IN_ISDIR) {
                if (event->mask & (IN_CREATE | IN_MOVED_TO))
                    AddWatches(file);
                continue;
            }
            if (event->mask & IN_CREATE)
                continue;  // its writing ends with a close
            switch (ClassifyChange(file)) {
            case Change::Skin: pendingSkin = true; break;
            case Change::Language:
                if (!LanguageTextsChanged(file))
                    continue;
                pendingLanguage = true;
                break;
            case Change::Document: pendingDocument = true; break;
            case Change::None: continue;
            }
            lastChange = ::GetTickCount();
        }
    }
}

void Watcher::Poll()
{
    // A message box shown from here runs a loop that calls this again.
    if (busy || !root)
        return;
    busy = true;
    Read();
    if ((pendingSkin || pendingLanguage || pendingDocument) && ::GetTickCount() - lastChange >= kQuietMs)
        Act();
    busy = false;
}

void Watcher::Act()
{
    const bool skin = pendingSkin, language = pendingLanguage, document = pendingDocument;
    pendingSkin = pendingLanguage = pendingDocument = false;
    if (document && !rebuildRequested) {
        std::string error = TrialLoad();
        if (error.empty()) {
            lastError.clear();
            rebuildRequested = true;
            if (auto* main = dynamic_cast<CZyWindow*>(root->getRootWindow()); main && ::IsWindow(main->GetSafeHwnd()))
                main->EndModalLoop(IDOK);
            return;  // the rebuild reads skin and language afresh
        }
        // One box while the document stays broken; a new fault on the way
        // is only printed.
        if (error != lastError)
            std::fprintf(stderr, "sarvo-run: %s; the windows stay as they were\n", error.c_str());
        if (lastError.empty()) {
            ++errorsShown;
            auto* main = dynamic_cast<CZyWindow*>(root->getRootWindow());
            lastError = error;
            ::MessageBox(main ? main->GetSafeHwnd() : nullptr, error.c_str(), "sarvo-run", MB_OK | MB_ICONERROR);
        }
        lastError = error;
    }
    if (rebuildRequested)
        return;
    if (language) {
        if (g_Language)
            g_Language->SearchLanguageFiles();
        root->RefreshLanguage(g_Setting->getLanguageName());
        ++languageRefreshes;
    }
    if (skin) {
        root->LoadSkin(g_Setting->getSkinName(), true, true);
        ++skinRefreshes;
    }
}

std::string Watcher::TrialLoad()
{
    // Loading registers the controls of the document's libraries; the
    // running application keeps its own.
    const auto registry = g_ControlRegistry;
    std::string problem;
    sarvo::MessageBoxCapture capture;
    {
        CZyXul2 trial(mainXul.c_str());
        trial.preCreateControl();
        trial.SetRoot("");
        CZySingleXul* main = trial.getRoot();
        if (!fs::is_regular_file(mainXul))
            problem = mainXul + " is missing";
        else if (!main || main->LoadFailed())
            problem = "could not load " + mainXul;
        else if (!dynamic_cast<CZyWindow*>(trial.getRootWindow()))
            problem = mainXul + " has no window element";
    }
    g_ControlRegistry = registry;
    if (problem.empty())
        return problem;
    for (const sarvo::MessageBoxRecord& box : capture.Boxes())
        problem += "\n" + box.text;
    return problem;
}

std::unique_ptr<CZyXul2> Watcher::Rebuild(std::unique_ptr<CZyXul2> old)
{
    const WidgetStates carried = WidgetStates::Capture(*old, labels);
    const auto places = WindowPlaces(*old);
    root = nullptr;
    old.reset();

    auto next = std::make_unique<CZyXul2>(mainXul.c_str());
    next->CreateMe();
    next->LoadSkin(g_Setting->getSkinName(), true, true);
    next->RefreshLanguage();
    Adopt(*next);
    PlaceWindows(*next, places);
    carried.ApplyTo(*next);
    ++rebuilds;
    std::printf("sarvo-run: reloaded %s\n", mainXul.c_str());
    std::fflush(stdout);
    return next;
}

}  // namespace sarvo::run
