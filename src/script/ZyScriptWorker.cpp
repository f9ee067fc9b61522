/*
 * Lets script threads run work on the user-interface thread through a hidden window. Prepare
 * creates that window, Start launches a detached thread, and RunOnUiThread sends the window a
 * pointer to the work, which WorkerProc executes. SleepDispatching uses the same window for its
 * wake-up timer, and Shutdown clears the shared handle before destroying the window.
 */
#include "script/ZyScriptWorker.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/WinApi.h"
#include "xul/ZyScriptEvent.h"

namespace {

constexpr UINT kRunCall = WM_APP + 0x51;
constexpr UINT_PTR kSleepTimerBase = 0x5C00;
const char* const kClassName = "SarvoScriptWorker";

std::atomic<HWND> s_window{nullptr};
// A plain int is enough because sleeping happens only on the user-interface thread; the depth
// gives nested sleeps distinct timer ids, 0x5C00 and then 0x5C01.
int s_sleepDepth = 0;

LRESULT WorkerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kRunCall) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        // Answering 1 lets RunOnUiThread tell a call that ran from the 0 of a failed send.
        return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

bool ZyScriptWorker::Prepare() {
    HWND existing = s_window.load();
    if (existing && IsWindow(existing)) return true;
    // The static runs its initialiser once, so a window made again after Shutdown reuses the
    // registered class.
    static bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = WorkerProc;
        wc.lpszClassName = kClassName;
        return RegisterClass(&wc) != 0;
    }();
    if (!registered) return false;
    HWND h = CreateWindowEx(0, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    s_window.store(h);
    return h != nullptr;
}

void ZyScriptWorker::Start(const std::string& name) {
    if (!Prepare()) return;
    // The name is captured by value because the detached thread can outlive the caller's string.
    std::thread([name] {
        ZyScriptEvent::Thread.Fire(name);
    }).detach();
}

bool ZyScriptWorker::RunOnUiThread(const std::function<void()>& call) {
    HWND h = s_window.load();
    // A send to a window that is gone, or one that the closing thread never
    // runs, answers 0.
    return h && SendMessage(h, kRunCall, 0, reinterpret_cast<LPARAM>(&call)) == 1;
}

void ZyScriptWorker::SleepDispatching(int ms) {
    HWND h = s_window.load();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (!h || !IsWindow(h)) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    // A timer of our own wakes the loop when the time is up.
    UINT_PTR id = kSleepTimerBase + static_cast<UINT_PTR>(s_sleepDepth++);
    SetTimer(h, id, static_cast<UINT>(ms > 0 ? ms : 1), nullptr);
    MSG msg;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has consumed the quit message, so it is posted again for the outer
            // message loop to end on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.hwnd == h && msg.message == WM_TIMER && msg.wParam == id) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    KillTimer(h, id);
    --s_sleepDepth;
}

void ZyScriptWorker::Shutdown() {
    // Clearing the handle first makes new calls fail at once instead of reaching a window being
    // destroyed.
    HWND h = s_window.exchange(nullptr);
    if (h && IsWindow(h)) DestroyWindow(h);
}
