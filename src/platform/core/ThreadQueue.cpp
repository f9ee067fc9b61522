/*
 * Carries work into one thread: other threads append messages, calls or a quit flag under m_lock
 * and then Wake the owner, which takes them out one at a time. A sender shares its CrossThreadCall
 * with the queue and learns the result through the call's own lock and condition variable. The
 * queue lock is released before a call runs or is marked done.
 */
#include "platform/core/ThreadQueue.h"

#include <chrono>

#include "platform/core/WinApi.h"

namespace sarvo::core {

bool MessageInFilter(UINT msg, UINT min, UINT max)
{
    if (min == 0 && max == 0)
        return true;
    // With min 0x200 and max 0x100, 0x250 and 0x50 pass while 0x150 does not; both bounds
    // themselves pass.
    if (min <= max)
        return msg >= min && msg <= max;
    // A reversed range means everything outside it.
    return msg >= min || msg <= max;
}

ThreadQueue::ThreadQueue(DWORD threadId) : m_threadId(threadId) {}

void ThreadQueue::Wake()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Remembered under the lock, so a wake that comes before the owner starts waiting still
        // ends its next Wait.
        m_woken = true;
    }
    m_wake.notify_all();
    if (m_pumpsBackend && HasBackend())
        GetBackend().Wake();
}

void ThreadQueue::Post(const MSG& msg)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_posted.push_back(msg);
    }
    Wake();
}

void ThreadQueue::PostQuit(int code)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Quit is a flag, not a queued message: a second post before it is taken just replaces the
        // code.
        m_quit = true;
        m_quitCode = code;
    }
    Wake();
}

void ThreadQueue::PostCall(std::shared_ptr<CrossThreadCall> call)
{
    bool closed;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Read under the lock Close uses, so a call is either queued in time for Close to answer
        // it or refused here; no sender is left waiting.
        closed = m_closed;
        if (!closed)
            m_calls.push_back(call);
    }
    if (closed) {
        std::lock_guard<std::mutex> guard(call->lock);
        call->done = true;
        call->finished.notify_all();
        return;
    }
    Wake();
}

void ThreadQueue::Close()
{
    std::deque<std::shared_ptr<CrossThreadCall>> calls;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_closed = true;
        calls.swap(m_calls);
    }
    for (auto& call : calls) {
        std::lock_guard<std::mutex> guard(call->lock);
        call->done = true;
        call->finished.notify_all();
    }
}

std::shared_ptr<CrossThreadCall> ThreadQueue::TakeCall(DWORD sender)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
        if (sender && (*it)->sender != sender)
            continue;
        // Keeps the call alive once erase drops the queue's reference.
        std::shared_ptr<CrossThreadCall> call = *it;
        m_calls.erase(it);
        return call;
    }
    return nullptr;
}

void ThreadQueue::Answer(CrossThreadCall& call)
{
    // A depth, not a flag, because a running call may itself answer further calls.
    ++sendDepth;
    LRESULT result = call.run ? call.run() : 0;
    --sendDepth;
    {
        std::lock_guard<std::mutex> guard(call.lock);
        call.result = result;
        call.done = true;
    }
    call.finished.notify_all();
}

bool ThreadQueue::RunIncomingCalls()
{
    bool ran = false;
    while (std::shared_ptr<CrossThreadCall> call = TakeCall(0)) {
        Answer(*call);
        ran = true;
    }
    return ran;
}

bool ThreadQueue::RunIncomingCallsFrom(DWORD sender)
{
    bool ran = false;
    // TakeCall reads 0 as any sender, so 0 is stopped here and runs nothing.
    while (std::shared_ptr<CrossThreadCall> call = sender ? TakeCall(sender) : nullptr) {
        Answer(*call);
        ran = true;
    }
    return ran;
}

void ThreadQueue::WaitForCallFrom(DWORD sender, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_wake.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        for (const auto& call : m_calls)
            if (call->sender == sender)
                return true;
        return false;
    });
}

bool ThreadQueue::TakePosted(MSG* out, HWND filter, UINT min, UINT max, bool remove)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        // A window filter also lets through messages for its descendants; skipped messages keep
        // their place.
        if (filter && it->hwnd != filter && !::IsChild(filter, it->hwnd))
            continue;
        if (!MessageInFilter(it->message, min, max))
            continue;
        *out = *it;
        if (remove)
            m_posted.erase(it);
        return true;
    }
    return false;
}

bool ThreadQueue::TakeQuit(int* code, bool remove)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_quit)
        return false;
    *code = m_quitCode;
    if (remove)
        m_quit = false;
    return true;
}

bool ThreadQueue::HasPosted()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return !m_posted.empty() || !m_calls.empty() || m_quit;
}

void ThreadQueue::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    auto ready = [this] { return m_woken || !m_posted.empty() || !m_calls.empty() || m_quit; };
    if (timeoutMs < 0)
        m_wake.wait(guard, ready);
    else
        m_wake.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready);
    // Cleared only here, so a bare Wake ends one Wait, while entries still queued make the next
    // one return at once.
    m_woken = false;
}

}  // namespace sarvo::core
