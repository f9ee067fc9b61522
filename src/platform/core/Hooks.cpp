/*
 * Keeps the message-filter hooks of all threads in one list and runs those of the calling thread,
 * the newest first. CallMsgFilter calls only the newest; older ones run when a hook passes the
 * call on through CallNextHookEx. The list is guarded by a mutex that is released before a hook
 * procedure runs.
 */
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/core/WinHooks.h"
#include "platform/core/WindowSystem.h"

namespace {

struct Hook {
    HHOOK handle;
    DWORD thread;
    HOOKPROC proc;
};

struct Chains {
    std::mutex lock;
    std::vector<Hook> hooks;  // the newest last
    // Only counts up, so the handle of a removed hook is not handed out again.
    uintptr_t next = 0x50000;
};

Chains& chains()
{
    static Chains* c = new Chains;
    return *c;
}

// The proc of the first hook of thread that comes after `after` (null: the
// newest), and its handle; the lock is not held while it runs, so a hook may
// unhook itself or others.
HOOKPROC NextOf(DWORD thread, HHOOK after, HHOOK* handle)
{
    Chains& c = chains();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.hooks.rbegin();
    if (after) {
        // A handle that is no longer in the list ends the chain, so a hook that wants to pass a
        // call on must do so before it unhooks itself.
        it = std::find_if(c.hooks.rbegin(), c.hooks.rend(), [&](const Hook& h) { return h.handle == after; });
        if (it == c.hooks.rend())
            return nullptr;
        ++it;
    }
    for (; it != c.hooks.rend(); ++it)
        if (it->thread == thread) {
            *handle = it->handle;
            return it->proc;
        }
    return nullptr;
}

}  // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    // Only message-filter hooks are supported; other kinds get a null handle.
    if (idHook != WH_MSGFILTER || !proc)
        return nullptr;
    Chains& c = chains();
    std::lock_guard<std::mutex> guard(c.lock);
    HHOOK h = HandleFromIndex<HHOOK>(c.next++);
    // Thread 0 stands for the calling thread here, not for all threads.
    c.hooks.push_back({h, threadId ? threadId : sarvo::core::WindowSystem::CurrentThreadId(), proc});
    return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    Chains& c = chains();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = std::find_if(c.hooks.begin(), c.hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == c.hooks.end())
        return FALSE;
    c.hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    HHOOK next = nullptr;
    HOOKPROC proc = NextOf(sarvo::core::WindowSystem::CurrentThreadId(), hook, &next);
    // A null hook would make NextOf start again at the newest one, so it is refused here.
    return proc && hook ? proc(code, wParam, lParam) : 0;
}

BOOL CallMsgFilter(LPMSG msg, int code)
{
    if (!msg)
        return FALSE;
    HHOOK first = nullptr;
    HOOKPROC proc = NextOf(sarvo::core::WindowSystem::CurrentThreadId(), nullptr, &first);
    // Nonzero from the hook means it took the message and the caller should not process it
    // further.
    return proc && proc(code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}
