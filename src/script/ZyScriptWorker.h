#pragma once
// Worker threads started by scripts. The engine runs on the user-interface
// thread only, so a worker's call is carried to that thread (a message sent
// to a hidden window of the engine) and the worker waits until it has run;
// Sleep inside that call keeps the interface's messages flowing.

#include <functional>
#include <string>

class ZyScriptWorker {
public:
    // Starts a detached thread that makes the event call of name (empty
    // format) and ends. Call on the user-interface thread.
    static void Start(const std::string& name);
    // Makes the window calls are carried to; on the user-interface thread.
    static bool Prepare();
    // Runs call on the user-interface thread and waits for it. False when
    // nothing can carry it (no window prepared, or the engine shut down).
    static bool RunOnUiThread(const std::function<void()>& call);
    // Waits ms milliseconds on the user-interface thread while dispatching
    // its messages (a WM_QUIT seen meanwhile is posted again).
    static void SleepDispatching(int ms);
    // Destroys the window; later calls from workers are refused.
    static void Shutdown();
};
