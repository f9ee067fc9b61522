#pragma once
// What sarvo-run does, as a class the program and its tests share: points the
// settings at an application directory as if the executable lived there,
// opens DIR/main.xul with a document root, loads the skin, shows the main
// window modally, and tears everything down again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CZyXul2;
class CZyWindow;

namespace sarvo::run {

class Watcher;
class RunApp;

struct Options {
    std::string target;      // DIR or DIR/main.xul
    bool dump = false;       // print the laid-out widget tree, make no window
    std::string backend;     // "sdl", "headless" or "" (the environment's choice)
    std::string screenshot;  // render the shown windows to this PNG file and exit
    std::string skin;        // skin name instead of the settings' default
    std::string language;    // language name instead of the settings' default
    bool watch = false;      // rebuild the windows when the application's files change
    std::string drive;       // a test script to run against the shown application (Driver.h)
    bool lint = false;       // check the application without showing it (Lint.h)
    bool json = false;       // --lint findings as a JSON array
    std::string singleInstance;          // one running instance under this name
    std::vector<std::string> arguments;  // the application's own command line (after "--")
};

// Reads the command line. False with a message in error for a bad one
// (error stays empty for a plain usage request).
bool ParseArguments(int argc, char** argv, Options& options, std::string& error);
std::string UsageText();

class Runner {
public:
    // Called once from inside the main window's modal loop, after the window
    // was shown and painted (under --watch: again for each rebuilt root). Whatever it does runs as a handler would: when it
    // closes the main window, the loop ends after it returns.
    using WhileShown = std::function<void(CZyXul2& root, CZyWindow& mainWindow)>;

    explicit Runner(Options options);
    ~Runner();
    void SetWhileShown(WhileShown hook) { whileShown = std::move(hook); }
    // The file watcher while a --watch run shows its windows, else null.
    const Watcher* GetWatcher() const { return watcher.get(); }

    // The process's exit status: 0 when the main window was closed normally
    // (or the dump was printed, or the screenshot written), 1 when the
    // application could not be opened or ended otherwise, 2 for a bad
    // command line, kNoDisplay when no display can show it. Messages go to
    // standard error.
    int Run();
    static constexpr int kNoDisplay = 3;
    // The run ended at once because another instance of the name took its request.
    bool HandedOver() const { return handedOver; }

    // Renders the windows the headless display shows, stacked as shown, into
    // one PNG. False with a message on standard error.
    static bool WriteScreenshot(const std::string& path);

private:
    int Open(const std::string& dir, const std::string& mainXul);
    int Dump(CZyXul2& root);
    int Show(CZyXul2& root);
    friend struct ShownTimer;

    Options options;
    WhileShown whileShown;
    CZyXul2* shownRoot = nullptr;
    CZyWindow* shownWindow = nullptr;
    bool screenshotFailed = false;
    std::unique_ptr<Watcher> watcher;
    std::unique_ptr<RunApp> app;
    bool commandLineFileOpened = false;
    bool handedOver = false;
};

}  // namespace sarvo::run
