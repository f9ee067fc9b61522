#pragma once
// Live reload for sarvo-run --watch. An inotify descriptor on the application
// directory, read by a thread timer of the user-interface thread (never
// another thread), sorts each saved file into what it asks for: a skin
// picture or gui.css a skin refresh, a language file a language refresh, a
// document, stylesheet, script or other picture a rebuild of the windows.
// Saves that follow each other within kQuietMs are one reload.
//
// A rebuild first loads the main document on its own, making no window, with
// its message boxes held back: a document with an error leaves the windows
// as they are and shows the error once. A good one ends the main window's
// modal loop; between two loops, with no handler of the old windows on the
// stack, Rebuild replaces the windows and carries over their places and what
// their widgets hold.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/WinTypes.h"

class CZyXul2;

namespace sarvo::run {

enum class Change { None, Skin, Language, Document };

// What a change to file (an absolute path in the application directory) asks
// for, by where it lies (the settings' skin and language directories) and its
// extension; editors' backup and swap files ask for nothing.
Change ClassifyChange(const std::string& file);

// What the widgets hold that a script or the user changed, keyed by the
// widget's script path ("main.form.name") and the kind of value ("label",
// "text", "check"). A widget without a path (no id) holds nothing here.
class WidgetStates {
public:
    using Key = std::pair<std::string, std::string>;
    using Labels = std::map<std::string, std::string>;
    // The raw "label" of each widget by path, taken before scripts could change it.
    static Labels TakeLabels(CZyXul2& root);
    // The values that differ from what the widgets' documents gave them
    // (labels as taken then): what a rebuild keeps.
    static WidgetStates Capture(CZyXul2& root, const Labels& labels);
    // Puts each value on the widget at its path, when that widget still
    // holds that kind of value.
    void ApplyTo(CZyXul2& root) const;

    std::map<Key, std::string> values;
};

// The script path of every top-level window of root with its screen rectangle.
std::map<std::string, RECT> WindowPlaces(CZyXul2& root);
void PlaceWindows(CZyXul2& root, const std::map<std::string, RECT>& places);

class Watcher {
public:
    static constexpr DWORD kQuietMs = 100;
    static constexpr UINT kPollMs = 20;

    Watcher(std::string dir, std::string mainXul);
    ~Watcher();
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Opens the descriptor, watches dir and its folders and starts the timer.
    // False with a message in error when inotify is not available.
    bool Start(std::string& error);
    // The root now running (created and shown).
    void Adopt(CZyXul2& root);
    // True once a changed document loaded cleanly: the main window's modal
    // loop was asked to end so that Rebuild can run.
    bool RebuildRequested() const { return rebuildRequested; }
    // Replaces old (whose loop has ended) by a new root from the files and
    // carries the windows' places and the widgets' changed state over.
    std::unique_ptr<CZyXul2> Rebuild(std::unique_ptr<CZyXul2> old);

    // Reads what inotify has and acts once the changes have been quiet.
    void Poll();

    int Rebuilds() const { return rebuilds; }
    int SkinRefreshes() const { return skinRefreshes; }
    int LanguageRefreshes() const { return languageRefreshes; }
    int ErrorsShown() const { return errorsShown; }

private:
    void AddWatches(const std::string& folder);
    void Read();
    void Act();
    // False when file still gives the translations it gave.
    bool LanguageTextsChanged(const std::string& file);
    // Empty when the main document loads; else what its loading said.
    std::string TrialLoad();

    std::string dir, mainXul;
    int fd = -1;
    UINT_PTR timer = 0;
    std::map<int, std::string> folders;  // watch descriptor to folder
    CZyXul2* root = nullptr;
    WidgetStates::Labels labels;
    std::map<std::string, std::string> languageTexts;  // file to its translations

    bool pendingSkin = false, pendingLanguage = false, pendingDocument = false;
    DWORD lastChange = 0;
    bool busy = false;
    bool rebuildRequested = false;
    std::string lastError;  // shown already; not again until the document loads

    int rebuilds = 0, skinRefreshes = 0, languageRefreshes = 0, errorsShown = 0;
};

}  // namespace sarvo::run
