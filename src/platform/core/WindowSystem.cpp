#include "platform/core/WindowSystem.h"

#include <chrono>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/WinApi.h"

namespace sarvo::core {

namespace {

// Handle values start high and are never reused; the first one is the desktop.
constexpr uintptr_t kFirstWindowHandle = 0x20000;

std::string LowerAscii(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

}  // namespace

namespace {

// The calling thread's queue. A plain pointer stays readable after the
// thread's thread_local objects were destroyed: when main returns, those of
// the main thread go first, and static destructors that run after them may
// still destroy windows.
thread_local ThreadQueue* t_queue = nullptr;

}  // namespace

// Owns the calling thread's queue and unregisters it when the thread ends.
class ThreadQueueRegistration {
public:
    ThreadQueueRegistration()
    {
        DWORD id = WindowSystem::CurrentThreadId();
        queue = std::make_shared<ThreadQueue>(id);
        auto& ws = WindowSystem::Get();
        std::lock_guard<std::mutex> guard(ws.m_queueLock);
        ws.m_queues[id] = queue;
        t_queue = queue.get();
    }
    ~ThreadQueueRegistration()
    {
        queue->Close();
        auto& ws = WindowSystem::Get();
        {
            std::lock_guard<std::mutex> guard(ws.m_queueLock);
            ws.m_queues.erase(queue->ThreadId());
        }
        // The process's main thread goes on into static destructors: its
        // queue, closed to other threads, is kept for them.
        if (queue->ThreadId() == static_cast<DWORD>(getpid())) {
            static auto* kept = new std::shared_ptr<ThreadQueue>;
            *kept = queue;
        } else {
            t_queue = nullptr;
        }
    }
    std::shared_ptr<ThreadQueue> queue;
};

WindowSystem& WindowSystem::Get()
{
    // Never destroyed: windows may outlive static destructors of other files.
    static WindowSystem* ws = new WindowSystem();
    return *ws;
}

WindowSystem::WindowSystem()
    : m_nextHandle(kFirstWindowHandle + 1), m_desktop(HandleFromIndex<HWND>(kFirstWindowHandle))
{
}

DWORD WindowSystem::CurrentThreadId()
{
    thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    return id;
}

ThreadQueue& WindowSystem::CurrentQueue()
{
    if (t_queue)
        return *t_queue;
    thread_local ThreadQueueRegistration registration;
    return *registration.queue;
}

std::shared_ptr<ThreadQueue> WindowSystem::QueueOf(DWORD threadId)
{
    std::lock_guard<std::mutex> guard(m_queueLock);
    auto it = m_queues.find(threadId);
    return it == m_queues.end() ? nullptr : it->second.lock();
}

bool WindowSystem::ClaimUiThread()
{
    DWORD self = CurrentThreadId();
    DWORD expected = 0;
    if (m_uiThread.compare_exchange_strong(expected, self)) {
        ThreadQueue& queue = CurrentQueue();
        // Timers set before the first window count on the steady clock; from
        // now on this queue counts on the display's, so move them over.
        if (!queue.timers.empty()) {
            using namespace std::chrono;
            const auto steady = static_cast<uint64_t>(
                duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            const uint64_t now = Display().NowMs();
            for (Timer& timer : queue.timers)
                timer.due = now + (timer.due > steady ? timer.due - steady : 0);
        }
        queue.SetPumpsBackend(true);
        return true;
    }
    return expected == self;
}

Backend& WindowSystem::Display()
{
    if (!m_display) {
        m_display = &GetBackend();
        m_display->SetClient(this);
    }
    return *m_display;
}

template <class F>
auto WindowSystem::Lookup(F&& f) const
{
    // Only the user-interface thread changes the table (NewHandle, Forget),
    // so it reads without the lock; other threads wait for its changes.
    if (OnUiThread())
        return f();
    std::lock_guard<std::mutex> guard(m_lock);
    return f();
}

std::shared_ptr<Window> WindowSystem::Find(HWND hwnd)
{
    return Lookup([&]() -> std::shared_ptr<Window> {
        auto it = m_windows.find(IndexFromHandle(hwnd));
        return it == m_windows.end() ? nullptr : it->second;
    });
}

std::shared_ptr<Window> WindowSystem::FindLive(HWND hwnd)
{
    return Lookup([&]() -> std::shared_ptr<Window> {
        auto it = m_windows.find(IndexFromHandle(hwnd));
        return it == m_windows.end() || !it->second->alive ? nullptr : it->second;
    });
}

Window* WindowSystem::Live(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    return Lookup([&]() -> Window* {
        auto it = m_windows.find(IndexFromHandle(hwnd));
        return it == m_windows.end() || !it->second->alive ? nullptr : it->second.get();
    });
}

HWND WindowSystem::NewHandle(const std::shared_ptr<Window>& window)
{
    std::lock_guard<std::mutex> guard(m_lock);
    HWND h = HandleFromIndex<HWND>(m_nextHandle++);
    window->handle = h;
    m_windows[IndexFromHandle(h)] = window;
    return h;
}

void WindowSystem::Forget(HWND hwnd)
{
    std::shared_ptr<Window> keep;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_windows.find(IndexFromHandle(hwnd));
        if (it == m_windows.end())
            return;
        keep = std::move(it->second);
        keep->alive = false;  // under the lock: other threads look handles up
        m_windows.erase(it);
    }
    // keep dies here, outside the lock: the record may own objects that call back.
}

std::vector<Window*> WindowSystem::TopLevels() const
{
    std::vector<Window*> out;
    out.reserve(m_topLevelIndex.size());
    out.insert(out.end(), m_normal.begin(), m_normal.end());
    out.insert(out.end(), m_topmost.begin(), m_topmost.end());
    return out;
}

void WindowSystem::AddTopLevel(Window* w)
{
    TopLevelBand& band = (w->exStyle & WS_EX_TOPMOST) ? m_topmost : m_normal;
    band.push_back(w);
    m_topLevelIndex[w] = TopLevelPlace{&band, std::prev(band.end())};
    if (w->owner)
        m_owned[w->owner].insert(w);
    RaiseTopLevel(w, true);
}

void WindowSystem::RemoveTopLevel(Window* w)
{
    auto it = m_topLevelIndex.find(w);
    if (it == m_topLevelIndex.end())
        return;
    it->second.band->erase(it->second.at);
    m_topLevelIndex.erase(it);
    SetOwner(w, nullptr);
    m_owned.erase(w->handle);
}

void WindowSystem::SetOwner(Window* w, HWND owner)
{
    if (w->owner == owner)
        return;
    if (auto o = m_owned.find(w->owner); o != m_owned.end()) {
        o->second.erase(w);
        if (o->second.empty())
            m_owned.erase(o);
    }
    w->owner = owner;
    if (owner && m_topLevelIndex.count(w))
        m_owned[owner].insert(w);
}

std::vector<Window*> WindowSystem::OwnedBy(HWND owner) const
{
    auto it = m_owned.find(owner);
    if (it == m_owned.end())
        return {};
    std::vector<Window*> owned(it->second.begin(), it->second.end());
    SortTopDown(owned);
    return owned;
}

void WindowSystem::SortTopDown(std::vector<Window*>& windows) const
{
    if (windows.size() < 2)
        return;
    std::unordered_map<Window*, size_t> rank;
    size_t n = 0;
    ForEachTopLevelTopDown([&](Window* x) { rank[x] = n++; });
    std::stable_sort(windows.begin(), windows.end(), [&](Window* a, Window* b) { return rank[a] < rank[b]; });
}

void WindowSystem::RaiseTopLevel(Window* w, bool toTop)
{
    auto it = m_topLevelIndex.find(w);
    if (it == m_topLevelIndex.end())
        return;
    // Topmost windows form the upper band of the z-order.
    TopLevelBand& band = (w->exStyle & WS_EX_TOPMOST) ? m_topmost : m_normal;
    band.splice(toTop ? band.end() : band.begin(), *it->second.band, it->second.at);
    it->second.band = &band;
    if (!toTop)
        return;
    // Owned windows stay above their owner, in their own order.
    std::vector<Window*> owned = OwnedBy(w->handle);
    for (auto o = owned.rbegin(); o != owned.rend(); ++o)
        if (*o != w)
            RaiseTopLevel(*o, true);
}

UINT WindowSystem::RegisterMessage(const std::string& name)
{
    if (name.empty())
        return 0;
    std::lock_guard<std::mutex> guard(m_messageLock);
    auto key = LowerAscii(name);
    auto it = m_messages.find(key);
    if (it != m_messages.end())
        return it->second;
    if (m_nextMessage > 0xFFFF)
        return 0;
    UINT id = m_nextMessage++;
    m_messages.emplace(key, id);
    return id;
}

void WindowSystem::OnBackendEvent(const BackendEvent& event)
{
    m_input.OnBackendEvent(event);
}

int WindowSystem::HitTest(HWND window, POINT windowPoint)
{
    Window* top = Live(window);
    if (!top || !top->IsTopLevel())
        return HTNOWHERE;
    POINT screen{top->rect.left + windowPoint.x, top->rect.top + windowPoint.y};
    return m_input.DisplayHitTest(top, screen);
}

LRESULT CallWindow(Window* w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The record stays valid for the call even if the window is destroyed inside it.
    std::shared_ptr<Window> keep = WindowSystem::Get().Find(w->handle);
    if (!keep)
        return 0;
    WNDPROC proc = w->proc ? w->proc : ::DefWindowProc;
    return proc(w->handle, msg, wParam, lParam);
}

}  // namespace sarvo::core
