#include "script/ZyScriptWorker.h"

#include <chrono>
#include <thread>

#include "frame/Sarvo.h"
#include "script/CJavaScript.h"

void ZyScriptWorker::Start(const std::string& name) {
    std::thread([name] {
        if (g_JavaScript) g_JavaScript->CallFunction(name.c_str(), nullptr, nullptr, "");
    }).detach();
}

bool ZyScriptWorker::WakeUiThread() {
    // Needs the window system's cross-thread posting.
    return false;
}

void ZyScriptWorker::SleepDispatching(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
