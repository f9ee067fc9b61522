#pragma once
// The message queue of one thread: posted messages, messages sent from other
// threads, raw input (user-interface thread), timers and the quit flag.
// Posting and sending may come from any thread; the rest runs on the owner.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/core/WinStructs.h"

namespace sarvo::core {

// A call carried to the owner thread and awaited by the caller.
struct CrossThreadCall {
    std::function<LRESULT()> run;
    DWORD sender = 0;  // the sending thread (0: not a window message)
    LRESULT result = 0;
    bool done = false;
    std::mutex lock;
    std::condition_variable finished;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    uint64_t due = 0;
    TIMERPROC proc = nullptr;
};

class ThreadQueue {
public:
    explicit ThreadQueue(DWORD threadId);

    DWORD ThreadId() const { return m_threadId; }

    // Any thread.
    void Post(const MSG& msg);
    void PostQuit(int code);
    // Queues a call for the owner thread; the caller waits on call->finished.
    void PostCall(std::shared_ptr<CrossThreadCall> call);
    void Wake();
    // Marks the queue as the one the backend pumps (the user-interface thread).
    void SetPumpsBackend(bool pumps) { m_pumpsBackend = pumps; }
    bool PumpsBackend() const { return m_pumpsBackend; }
    // Called when the thread ends: calls still waiting are answered with 0.
    void Close();

    // Owner thread only.
    // Runs every call sent from other threads; returns true when one ran.
    bool RunIncomingCalls();
    // The same for the calls one thread sent, leaving the others queued.
    bool RunIncomingCallsFrom(DWORD sender);
    // Waits until that thread has sent a call, at most timeoutMs.
    void WaitForCallFrom(DWORD sender, int timeoutMs);
    // Removes (or copies) the first posted message that matches.
    bool TakePosted(MSG* out, HWND filter, UINT min, UINT max, bool remove);
    bool TakeQuit(int* code, bool remove);
    bool HasPosted();
    // Waits until something is posted or sent, at most timeoutMs (negative: no limit).
    void Wait(int timeoutMs);

    std::vector<Timer> timers;
    MSG lastMessage{};               // for GetMessageTime/GetMessagePos
    int sendDepth = 0;               // >0 while handling a message sent from another thread

private:
    // Removes the first waiting call accepted by the filter (0: any sender).
    std::shared_ptr<CrossThreadCall> TakeCall(DWORD sender);
    void Answer(CrossThreadCall& call);

    DWORD m_threadId;
    bool m_pumpsBackend = false;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<MSG> m_posted;
    std::deque<std::shared_ptr<CrossThreadCall>> m_calls;
    bool m_quit = false;
    int m_quitCode = 0;
    bool m_woken = false;
    bool m_closed = false;
};

// True when msg lies in [min, max] (both 0: everything).
bool MessageInFilter(UINT msg, UINT min, UINT max);

}  // namespace sarvo::core
