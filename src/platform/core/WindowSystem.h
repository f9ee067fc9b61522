#pragma once
// The state of the window system: the handle table, the top-level z-order,
// the thread queues and the backend connection. Internal to the platform
// layer; the window calls (WinApi.h) and CWnd are its interface.

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/core/InputState.h"
#include "platform/core/PaintEngine.h"
#include "platform/core/ThreadQueue.h"
#include "platform/core/Window.h"

namespace sarvo::core {

class WindowSystem : public BackendClient {
public:
    static WindowSystem& Get();

    // Handles. Lookup is safe from any thread (the user-interface thread
    // looks up without a lock); the record may only be used on its own thread.
    std::shared_ptr<Window> Find(HWND hwnd);
    std::shared_ptr<Window> FindLive(HWND hwnd);  // null unless live
    Window* Live(HWND hwnd);  // null unless live (and not the desktop)
    HWND NewHandle(const std::shared_ptr<Window>& window);
    void Forget(HWND hwnd);
    HWND Desktop() const { return m_desktop; }
    bool IsDesktop(HWND hwnd) const { return hwnd == m_desktop; }
    uint64_t NextSeq() { return ++m_seq; }

    // Top-level windows, bottom of the z-order first (topmost ones last).
    std::vector<Window*> TopLevels() const;
    // The same from the top down; FindTopLevel stops at the first that pred accepts.
    template <class F>
    void ForEachTopLevelTopDown(F&& f) const
    {
        FindTopLevel([&](Window* w) {
            f(w);
            return false;
        });
    }
    template <class Pred>
    Window* FindTopLevel(Pred&& pred) const
    {
        for (const TopLevelBand* band : {&m_topmost, &m_normal})
            for (auto it = band->rbegin(); it != band->rend(); ++it)
                if (pred(*it))
                    return *it;
        return nullptr;
    }
    void AddTopLevel(Window* w);
    void RemoveTopLevel(Window* w);
    // Moves w to the top of its band (topmost or not), or to the bottom.
    void RaiseTopLevel(Window* w, bool toTop);
    // The top-level windows w owns, the top of the z-order first.
    std::vector<Window*> OwnedBy(HWND owner) const;
    void SetOwner(Window* w, HWND owner);

    // Threads.
    static DWORD CurrentThreadId();
    ThreadQueue& CurrentQueue();
    std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId);
    // The thread that owns every window (the first to create one).
    DWORD UiThread() const { return m_uiThread.load(); }
    bool OnUiThread() const { return CurrentThreadId() == m_uiThread.load(); }
    // Claims the user-interface role for the calling thread if nobody has; true if it is ours.
    bool ClaimUiThread();

    // The backend, connected to this window system on first use.
    Backend& Display();
    bool HasDisplay() const { return m_display != nullptr; }

    InputState& Input() { return m_input; }
    PaintEngine& Paint() { return m_paint; }

    UINT RegisterMessage(const std::string& name);

    // BackendClient
    void OnBackendEvent(const BackendEvent& event) override;
    int HitTest(HWND window, POINT windowPoint) override;

private:
    WindowSystem();
    friend class ThreadQueueRegistration;

    template <class F>
    auto Lookup(F&& f) const;
    mutable std::mutex m_lock;  // changes to m_windows; held by readers off the UI thread
    std::unordered_map<uintptr_t, std::shared_ptr<Window>> m_windows;
    uintptr_t m_nextHandle;
    HWND m_desktop;
    std::atomic<uint64_t> m_seq{0};
    // Each band bottom first; lists and an index keep raising and removing
    // constant-time with thousands of windows.
    using TopLevelBand = std::list<Window*>;
    struct TopLevelPlace {
        TopLevelBand* band;
        TopLevelBand::iterator at;
    };
    TopLevelBand m_normal;
    TopLevelBand m_topmost;
    std::unordered_map<Window*, TopLevelPlace> m_topLevelIndex;
    std::unordered_map<HWND, std::unordered_set<Window*>> m_owned;
    // The windows in the order ForEachTopLevelTopDown gives, when more than one.
    void SortTopDown(std::vector<Window*>& windows) const;

    std::mutex m_queueLock;
    std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>> m_queues;
    std::atomic<DWORD> m_uiThread{0};

    Backend* m_display = nullptr;
    std::mutex m_messageLock;
    std::unordered_map<std::string, UINT> m_messages;
    UINT m_nextMessage = 0xC000;

    InputState m_input;
    PaintEngine m_paint;
};

// Sends a message on the calling (owner) thread straight to the window's procedure.
LRESULT CallWindow(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace sarvo::core
