#pragma once
// Worker threads started by scripts. The engine runs on the user-interface
// thread only, so a worker hands its call over to that thread and waits
// until it has run; meanwhile Sleep inside that call keeps the interface's
// messages flowing.

#include <string>

class ZyScriptWorker {
public:
    // Starts a detached thread that makes the event call of name (empty
    // format) and ends.
    static void Start(const std::string& name);
    // Wakes the user-interface thread to run the calls workers handed over.
    // False when there is no loop to carry them.
    static bool WakeUiThread();
    // Waits ms milliseconds on the user-interface thread while dispatching
    // its messages.
    static void SleepDispatching(int ms);
};
