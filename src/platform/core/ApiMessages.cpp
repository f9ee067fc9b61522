// Message calls: sending across threads, posting, the queue loop that hands
// out posted messages, input, paints and timers, dispatching, and timers.

#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/core/IdleTasks.h"
#include "platform/core/WinApi.h"
#include "platform/core/WindowOps.h"
#include "platform/core/WindowSystem.h"

using sarvo::core::ThreadQueue;
using sarvo::core::Window;
using sarvo::core::WindowSystem;

namespace {

// The calls here share the per-thread queues found through this object. A window's messages are
// run by the thread that owns it, so each call first settles which queue or thread it concerns.
WindowSystem& ws() { return WindowSystem::Get(); }

uint64_t SteadyMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Timer due times are set and compared with this clock, so it must stay the same for a given
// queue. A queue that pumps the display follows the display's clock; the others use the steady
// clock.
uint64_t ClockMs(ThreadQueue& q)
{
    return q.PumpsBackend() ? ws().Display().NowMs() : SteadyMs();
}

// Timers may fire at most this often.
constexpr UINT kMinTimerMs = 10;

// A null filter lets everything through. Otherwise the window itself and its descendants at any
// depth match, but not windows it merely owns.
bool FilterMatches(HWND filter, HWND hwnd)
{
    return !filter || hwnd == filter || IsChild(filter, hwnd);
}

// Picks the due timer that has waited longest; on a tie the earlier entry in the list wins. With
// timers due at 90 and 100 and now at 105, the first goes out and the second waits for the next
// call. Removing re-arms from now: a 100 ms timer due at 100 but taken at 350 is next due at 450.
// Without remove the due time stays, so the same tick is found again.
bool TakeTimer(ThreadQueue& q, MSG* out, HWND filter, uint64_t now, bool remove)
{
    sarvo::core::Timer* best = nullptr;
    for (auto& t : q.timers)
        if (t.due <= now && FilterMatches(filter, t.hwnd) && (!best || t.due < best->due))
            best = &t;
    if (!best)
        return false;
    out->hwnd = best->hwnd;
    out->message = WM_TIMER;
    out->wParam = best->id;
    // The callback travels in lParam, where DispatchMessage looks for it and calls it in place of
    // the window procedure.
    out->lParam = reinterpret_cast<LPARAM>(best->proc);
    out->time = static_cast<DWORD>(now);
    out->pt = ws().Input().Cursor();
    if (remove)
        best->due = now + best->interval;  // no backlog of missed ticks
    return true;
}

// Milliseconds until the nearest timer: 0 if one is already due, -1 if there are no timers. Fetch
// reads a negative value as "no deadline", so the two must not be mixed up.
int64_t NextTimerIn(ThreadQueue& q, uint64_t now)
{
    int64_t best = -1;
    for (auto& t : q.timers) {
        int64_t in = t.due > now ? static_cast<int64_t>(t.due - now) : 0;
        if (best < 0 || in < best)
            best = in;
    }
    return best;
}

// One pass of the queue loop. Order: sent messages, posted messages, input,
// quit, paints, then (presenting what was painted) hover and timers.
bool Fetch(MSG* out, HWND filter, UINT min, UINT max, UINT removeFlags, bool wait)
{
    auto& s = ws();
    ThreadQueue& q = s.CurrentQueue();
    const bool ui = q.PumpsBackend();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    const DWORD tid = q.ThreadId();
    bool ranIdleTasks = false;
    for (;;) {
        q.RunIncomingCalls();
        if (ui)
            s.Display().PumpEvents(0);
        // Calls may have arrived while events were pumped, and sent messages go ahead of posted
        // ones.
        q.RunIncomingCalls();
        if (q.TakePosted(out, filter, min, max, remove))
            return true;
        if (ui && s.Input().NextMessage(q, out, filter, min, max, remove))
            return true;
        // Routing may have posted (a mouse leave, say).
        if (q.TakePosted(out, filter, min, max, remove))
            return true;
        int code = 0;
        // Quit is a state of the queue and not a posted message, so it is reported only once
        // matching posted messages and input are used up. The window and message filters do not
        // apply to it.
        if (q.TakeQuit(&code, remove)) {
            *out = MSG{};
            out->message = WM_QUIT;
            out->wParam = static_cast<WPARAM>(code);
            return true;
        }
        // Paint messages are not queued but derived from the windows' pending updates. The same
        // window is reported again until BeginPaint, DispatchMessage or a validating call clears
        // its update.
        if (ui && sarvo::core::MessageInFilter(WM_PAINT, min, max)) {
            if (Window* w = s.Paint().NextToPaint(tid, filter)) {
                *out = MSG{};
                out->hwnd = w->handle;
                out->message = WM_PAINT;
                out->time = static_cast<DWORD>(ClockMs(q));
                return true;
            }
        }
        // Reached when no paint is left to hand out on this pass, so the painted windows are shown
        // together and not one by one.
        if (ui)
            s.Paint().Present(tid);
        uint64_t now = ClockMs(q);
        if (ui && sarvo::core::MessageInFilter(WM_MOUSEHOVER, min, max) && s.Input().TakeHover(out, now) &&
            FilterMatches(filter, out->hwnd)) {
            // A peek must leave the hover to be found later, so it goes back into the queue as a
            // posted message.
            if (!remove)
                ::PostMessage(out->hwnd, out->message, out->wParam, out->lParam);
            return true;
        }
        if (sarvo::core::MessageInFilter(WM_TIMER, min, max) && TakeTimer(q, out, filter, now, remove))
            return true;
        // PeekMessage stops here, so idle tasks run only for callers that are ready to wait.
        if (!wait)
            return false;
        // Nothing to hand out: the moment for put-off work, which may post or
        // paint, so the queue is looked at again before waiting.
        if (ui && !ranIdleTasks) {
            // Set before the tasks run and not cleared again in this call, so tasks that keep
            // reporting work cannot hold off the wait for ever.
            ranIdleTasks = true;
            if (sarvo::core::RunIdleTasks())
                continue;
        }
        int64_t timeout = NextTimerIn(q, now);
        if (ui) {
            int64_t hover = s.Input().HoverDueIn(now);
            // The nearer deadline wins and a negative one counts as none. A timer in 250 ms with a
            // hover in 40 gives 40; with no timer, the hover's 40 is used as well.
            if (hover >= 0 && (timeout < 0 || hover < timeout))
                timeout = hover;
        }
        // The waits below take an int, so a longer delay is cut. The loop then simply comes round
        // again and works out the rest.
        if (timeout > 0x7FFFFFFF)
            timeout = 0x7FFFFFFF;
        // Waking up does not yield a message by itself. The loop starts over at the top, so the
        // order of sources holds after a wait too.
        if (ui)
            s.Display().PumpEvents(static_cast<int>(timeout));
        else
            q.Wait(static_cast<int>(timeout));
    }
}

}  // namespace

namespace sarvo::core {

// For callers that already hold the Window. On its own thread the procedure is called directly;
// otherwise the message goes by handle, so the owning thread looks the window up again. A null or
// dead window answers 0.
LRESULT SendTo(Window* w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!w || !w->alive)
        return 0;
    if (w->threadId == WindowSystem::CurrentThreadId())
        return CallWindow(w, msg, wParam, lParam);
    return ::SendMessage(w->handle, msg, wParam, lParam);
}

}  // namespace sarvo::core

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& s = ws();
    if (hwnd == HWND_BROADCAST) {
        // Handles are gathered before anything is sent, because a procedure may destroy or reorder
        // windows. A handle that has died by its turn is dropped by the lookup in the nested call.
        std::vector<HWND> tops;
        for (Window* t : sarvo::core::TopLevelsOfThread(s.UiThread()))
            tops.push_back(t->handle);
        for (HWND h : tops)
            SendMessage(h, msg, wParam, lParam);
        return 0;
    }
    std::shared_ptr<Window> w = s.FindLive(hwnd);
    if (!w)
        return 0;
    DWORD owner = w->threadId;
    if (owner == WindowSystem::CurrentThreadId())
        return sarvo::core::CallWindow(w.get(), msg, wParam, lParam);
    // Let go before the wait, so that this thread does not end up holding the last reference and
    // freeing a window that belongs to another one.
    w.reset();
    std::shared_ptr<ThreadQueue> q = s.QueueOf(owner);
    if (!q)
        return 0;
    auto call = std::make_shared<sarvo::core::CrossThreadCall>();
    call->run = [hwnd, msg, wParam, lParam]() -> LRESULT {
        // This runs later on the owning thread, where the window may be gone by now, hence the
        // fresh lookup. The sender then gets 0.
        Window* t = ws().Live(hwnd);
        return t ? sarvo::core::CallWindow(t, msg, wParam, lParam) : 0;
    };
    call->sender = WindowSystem::CurrentThreadId();
    q->PostCall(call);
    // Calls carried to this thread meanwhile still run, so two threads sending
    // to each other do not wait for ever.
    ThreadQueue& self = s.CurrentQueue();
    std::unique_lock<std::mutex> guard(call->lock);
    while (!call->done) {
        // The lock is dropped while carried calls run, since they may take long and the other side
        // needs it to report its result. After relocking, done is tested again so a finish in
        // between is not slept through.
        guard.unlock();
        self.RunIncomingCalls();
        guard.lock();
        // New incoming calls do not signal this condition, so the wait is kept short and the queue
        // is polled. If threads A and B send to each other, each runs the other's call within
        // about 5 ms and both come free.
        if (!call->done)
            call->finished.wait_for(guard, std::chrono::milliseconds(5));
    }
    return call->result;
}

// Queues the message and returns without running a procedure. A null window makes it a thread
// message, a broadcast reports TRUE whatever happened to the single posts, and a window that is
// not live gives FALSE.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& s = ws();
    if (!hwnd)
        return PostThreadMessage(WindowSystem::CurrentThreadId(), msg, wParam, lParam);
    if (hwnd == HWND_BROADCAST) {
        for (Window* t : sarvo::core::TopLevelsOfThread(s.UiThread()))
            PostMessage(t->handle, msg, wParam, lParam);
        return TRUE;
    }
    std::shared_ptr<Window> w = s.FindLive(hwnd);
    if (!w)
        return FALSE;
    std::shared_ptr<ThreadQueue> q = s.QueueOf(w->threadId);
    if (!q)
        return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(SteadyMs());
    q->Post(m);
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<ThreadQueue> q = ws().QueueOf(threadId);
    if (!q && threadId == WindowSystem::CurrentThreadId()) {
        // Asking for the current queue creates it, so a thread can post to itself before it has
        // fetched anything. Another thread's missing queue is not created, and the post fails.
        ws().CurrentQueue();
        q = ws().QueueOf(threadId);
    }
    if (!q)
        return FALSE;
    // Turned into the queue's quit state, so it comes out behind messages already posted, just as
    // with PostQuitMessage.
    if (msg == WM_QUIT) {
        q->PostQuit(static_cast<int>(wParam));
        return TRUE;
    }
    MSG m;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(SteadyMs());
    q->Post(m);
    return TRUE;
}

void PostQuitMessage(int exitCode) { ws().CurrentQueue().PostQuit(exitCode); }

// Waits until there is something to hand out. FALSE means WM_QUIT alone; a null msg or a dead
// window gives -1, which is also nonzero, so a loop that tests only for zero does not end on it.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    if (hwnd && !ws().Live(hwnd))
        return -1;
    Fetch(msg, hwnd, filterMin, filterMax, PM_REMOVE, true);
    // GetMessageTime and GetMessagePos answer from this copy.
    ws().CurrentQueue().lastMessage = *msg;
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

// The same pass as GetMessage but without waiting. msg may be null when only the presence of a
// message matters; lastMessage changes only when a message is really taken out.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    MSG tmp;
    if (!Fetch(msg ? msg : &tmp, hwnd, filterMin, filterMax, removeFlags, false))
        return FALSE;
    if (msg && (removeFlags & PM_REMOVE))
        ws().CurrentQueue().lastMessage = *msg;
    return TRUE;
}

BOOL WaitMessage()
{
    MSG tmp;
    // Waits by peeking: the message found stays available for the next GetMessage or PeekMessage,
    // and lastMessage is left alone.
    return Fetch(&tmp, nullptr, 0, 0, PM_NOREMOVE, true) ? TRUE : FALSE;
}

// Makes character messages for Backspace, Enter, Escape, Tab and Ctrl+letter only; other keys
// return FALSE. Ctrl+C gives 'C' - 'A' + 1 = 3. The character is posted, so it comes behind
// messages already in the queue.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool alt = GetKeyState(VK_MENU) < 0;
    WPARAM ch = 0;
    switch (msg->wParam) {
    case VK_BACK: ch = 8; break;
    case VK_RETURN: ch = 13; break;
    case VK_ESCAPE: ch = 27; break;
    case VK_TAB:
        // A plain Tab belongs to the focus movement in DispatchMessage unless the window asks for
        // it. With Ctrl or Alt down that question is skipped and character 9 is posted.
        if (!ctrl && !alt) {
            Window* w = ws().Live(msg->hwnd);
            LRESULT code = w ? sarvo::core::SendTo(w, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(msg)) : 0;
            if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS)))
                return FALSE;  // the Tab moves the focus instead
        }
        ch = 9;
        break;
    default:
        // Control characters: Ctrl+A is 1 ... Ctrl+Z is 26.
        if (ctrl && !alt && msg->wParam >= 'A' && msg->wParam <= 'Z')
            ch = msg->wParam - 'A' + 1;
        break;
    }
    if (!ch)
        return FALSE;
    return PostMessage(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, ch, msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // A timer with a callback goes straight to it, and this comes before the window checks because
    // a thread timer has no window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    Window* w = ws().Live(msg->hwnd);
    if (!w || w->threadId != WindowSystem::CurrentThreadId())
        return 0;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_MENU) >= 0) {
        LRESULT code = sarvo::core::SendTo(w, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(msg));
        // If the focus finds nowhere to go, the key falls through and reaches the window like any
        // other.
        if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) && ws().Input().TabNavigate(GetKeyState(VK_SHIFT) < 0))
            return 0;
    }
    if (msg->message != WM_PAINT)
        return sarvo::core::CallWindow(w, msg->message, msg->wParam, msg->lParam);
    // Cleared before the procedure runs, so a request for another internal paint made while
    // painting is kept.
    w->internalPaint = false;
    // BeginPaint raises this number, so an unchanged value after the call shows that it was not
    // used for this window.
    uint64_t serial = w->paintSerial;
    // The procedure may destroy the window; this reference keeps the object readable for the
    // checks that follow.
    std::shared_ptr<Window> keep = ws().Find(msg->hwnd);
    LRESULT r = sarvo::core::CallWindow(w, msg->message, msg->wParam, msg->lParam);
    // A procedure that never begins painting would be asked again at once, for ever.
    if (w->alive && w->paintSerial == serial)
        ws().Paint().Validate(w, nullptr, false);
    return r;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

UINT RegisterWindowMessage(LPCSTR name) { return name ? ws().RegisterMessage(name) : 0; }

BOOL InSendMessage() { return ws().CurrentQueue().sendDepth > 0; }

BOOL ReplySentMessagesFrom(DWORD threadId) { return ws().CurrentQueue().RunIncomingCallsFrom(threadId) ? TRUE : FALSE; }

void WaitSentMessageFrom(DWORD threadId, DWORD timeoutMs)
{
    ws().CurrentQueue().WaitForCallFrom(threadId, static_cast<int>(timeoutMs));
}

DWORD GetMessageTime() { return ws().CurrentQueue().lastMessage.time; }

DWORD GetMessagePos()
{
    POINT p = ws().CurrentQueue().lastMessage.pt;
    // x goes in the low half and y in the high half, as signed 16-bit values. (-5, 10) becomes
    // 0x000AFFFB, so readers must sign-extend each half.
    return static_cast<DWORD>(MAKELONG(static_cast<short>(p.x), static_cast<short>(p.y)));
}

DWORD GetQueueStatus(UINT flags)
{
    auto& s = ws();
    ThreadQueue& q = s.CurrentQueue();
    DWORD status = 0;
    if (q.HasPosted())
        status |= QS_POSTMESSAGE;
    if (q.PumpsBackend() && s.Input().HasPendingInput(q))
        status |= QS_INPUT;
    uint64_t now = ClockMs(q);
    for (auto& t : q.timers)
        if (t.due <= now)
            status |= QS_TIMER;
    status &= flags;
    // Both halves carry the same bits, as no separate record is kept of what is new since the last
    // call.
    return MAKELONG(status, status);
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    // Written before the lookup, so the caller gets the process id even if the window is gone and
    // the result is 0.
    if (processId)
        *processId = static_cast<DWORD>(getpid());
    std::shared_ptr<Window> w = ws().FindLive(hwnd);
    return w ? w->threadId : 0;
}

DWORD GetCurrentMessageThreadId() { return WindowSystem::CurrentThreadId(); }

// Setting a timer again with the same window and id re-arms the existing entry. The timer goes
// into the calling thread's queue, so hwnd must belong to that thread. Intervals are raised to at
// least kMinTimerMs: 1 becomes 10.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    auto& s = ws();
    if (hwnd) {
        Window* w = s.Live(hwnd);
        if (!w || w->threadId != WindowSystem::CurrentThreadId())
            return 0;
    }
    ThreadQueue& q = s.CurrentQueue();
    elapse = std::max(elapse, kMinTimerMs);
    uint64_t due = ClockMs(q) + elapse;
    for (auto& t : q.timers) {
        // A thread timer with id 0 is not matched, because 0 there asks for a new timer.
        if (t.hwnd == hwnd && t.id == id && (hwnd || id)) {
            t.interval = elapse;
            t.due = due;
            t.proc = proc;
            return hwnd ? (id ? id : 1) : id;
        }
    }
    if (!hwnd) {
        // Thread timers get a fresh id.
        static UINT_PTR next = 0x7F00;
        // Counting up keeps thread timers apart; the first gets 0x7F01. An id passed in that
        // matches no timer is replaced as well, so callers must keep the returned one for
        // KillTimer.
        id = ++next;
    }
    sarvo::core::Timer t;
    t.hwnd = hwnd;
    t.id = id;
    t.interval = elapse;
    t.due = due;
    t.proc = proc;
    q.timers.push_back(t);
    // 0 would mean failure, so a window timer whose id is 0 reports 1 while the entry keeps 0.
    return hwnd ? (id ? id : 1) : id;
}

// Looks only in the calling thread's queue. Ticks are made when fetched and not queued beforehand,
// so removing the entry leaves no tick waiting.
BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& timers = ws().CurrentQueue().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const sarvo::core::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}

DWORD GetTickCount()
{
    // The cast drops the high bits, so the count wraps after about 49.7 days. Compare two readings
    // by unsigned subtraction.
    return static_cast<DWORD>(sarvo::HasBackend() ? sarvo::GetBackend().NowMs() : SteadyMs());
}
