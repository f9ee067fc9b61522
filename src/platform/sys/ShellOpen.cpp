/*
 * Hands a target to xdg-open and falls back to the commands listed in $BROWSER. Waiting is done on
 * a detached thread that holds its own copy of the target, so the caller returns at once. The
 * fallback takes the colon-separated entries from left to right and stops at the first one whose
 * wait reports success.
 */
#include "platform/sys/ShellOpen.h"

#include "platform/sys/Process.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

namespace sarvo {
namespace {

// One $BROWSER entry split at blanks; "%s" is replaced, "%%" is a percent sign.
std::vector<std::string> BrowserCommand(const std::string& entry, const std::string& target) {
    std::vector<std::string> argv;
    std::istringstream words(entry);
    std::string word;
    bool placed = false;
    while (words >> word) {
        std::string out;
        // The target goes in after the split at blanks, so blanks inside it never make extra
        // arguments. For the target "a b", the entry "viewer -n %s" gives three arguments: viewer,
        // -n and "a b".
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 's') {
                out += target;
                placed = true;
                ++i;
            } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
                out += '%';
                ++i;
            } else {
                out += word[i];
            }
        }
        argv.push_back(out);
    }
    if (!argv.empty() && !placed) argv.push_back(target);
    return argv;
}

bool TryBrowsers(const std::string& target) {
    const char* browsers = std::getenv("BROWSER");
    if (!browsers) return false;
    std::string list = browsers;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        // The last entry has no colon after it; end becomes the list size, start then passes it
        // and the loop stops.
        if (end == std::string::npos) end = list.size();
        std::vector<std::string> argv = BrowserCommand(list.substr(start, end - start), target);
        int pid = SpawnProgram(argv);
        if (pid > 0 && WaitProgram(pid)) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool ShellOpen(const std::string& target) {
    // A target that looks like an option would be read as one.
    if (target.empty() || target[0] == '-') return false;
    int pid = SpawnProgram({"xdg-open", target});
    if (pid < 0) {
        if (!std::getenv("BROWSER")) return false;
        std::thread([target] { TryBrowsers(target); }).detach();
        return true;
    }
    std::thread([pid, target] {
        if (!WaitProgram(pid)) TryBrowsers(target);
    }).detach();
    return true;
}

}  // namespace sarvo
