/*
 * Simulates a display in memory: windows live in two stacking lists, normal and topmost, with an
 * index from handle to list position, and presented pixels are copied into each window's own
 * frame. Input enters through Inject, waits in a queue under m_lock, and reaches the client when
 * PumpEvents runs. Wake and Inject signal the same condition variable, so either ends a wait. Time
 * comes from the steady clock or from a manual counter that PumpEvents can move forward instead of
 * sleeping.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sarvo {

namespace {

uint64_t SteadyMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

SIZE ScreenFromEnvironment()
{
    SIZE s{1280, 800};
    const char* env = std::getenv("SARVO_HEADLESS_SCREEN");
    if (!env || !*env)
        return s;
    int w = 0, h = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "1024x768" converts two fields and is accepted, while
    // "1024x768px" converts three and is refused. Zero, negative or above 16384 sizes also fall
    // back to 1280x800.
    if (std::sscanf(env, "%dx%d%c", &w, &h, &extra) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384) {
        s.cx = w;
        s.cy = h;
    } else {
        std::fprintf(stderr, "sarvo: SARVO_HEADLESS_SCREEN=\"%s\" is not WxH; using 1280x800\n", env);
    }
    return s;
}

// Constructing this static object registers the factory during static initialisation; the backend
// itself is made when the factory is run.
BackendRegistration g_registration("headless", [] { return std::make_unique<HeadlessBackend>(); });

}  // namespace

HeadlessBackend::HeadlessBackend() : m_screen(ScreenFromEnvironment()), m_start(SteadyMs()) {}

HeadlessBackend::DisplayWindow* HeadlessBackend::FindMutable(HWND window)
{
    auto it = m_index.find(window);
    return it == m_index.end() ? nullptr : &*it->second.at;
}

const HeadlessBackend::DisplayWindow* HeadlessBackend::Find(HWND window) const
{
    auto it = m_index.find(window);
    return it == m_index.end() ? nullptr : &*it->second.at;
}

void HeadlessBackend::Raise(HWND window)
{
    auto it = m_index.find(window);
    if (it != m_index.end())
        RaiseOne(it->second);
}

void HeadlessBackend::RaiseOne(const Entry& entry)
{
    // The layer follows the window's current topmost flag, while entry.stack still names the list
    // it is in now. That difference is what lets SetTopmost change layers by setting the flag and
    // raising.
    Stack& layer = entry.at->topmost ? m_topmost : m_normal;
    layer.splice(layer.end(), *entry.stack, entry.at);
    // Splicing keeps the list iterator valid, but the recorded list must be updated: DestroyWindow
    // erases through it and the next raise splices from it.
    m_index[entry.at->hwnd].stack = &layer;
    // Owned windows follow above their owner, keeping their own order.
    auto owned = m_owned.find(entry.at->hwnd);
    if (owned == m_owned.end() || owned->second.empty())
        return;
    // Works on a copy because the set has no useful order, and each raise below changes the
    // stacking being measured.
    std::vector<HWND> order(owned->second.begin(), owned->second.end());
    if (order.size() > 1) {
        // Numbers the windows from the bottom up, normal before topmost: with A, B normal and C
        // topmost, the depths are 0, 1, 2. Raising in ascending depth leaves the owned windows of
        // a layer in their former order. A single owned window skips this walk over all windows.
        std::unordered_map<HWND, size_t> depth;
        size_t n = 0;
        for (const Stack* stack : {&m_normal, &m_topmost})
            for (const DisplayWindow& w : *stack)
                depth[w.hwnd] = n++;
        std::sort(order.begin(), order.end(), [&](HWND a, HWND b) { return depth[a] < depth[b]; });
    }
    for (HWND o : order)
        Raise(o);
}

bool HeadlessBackend::CreateWindow(HWND window, const BackendWindowDesc& desc)
{
    // A handle already in use is refused and its existing window stays untouched.
    if (m_index.count(window))
        return false;
    DisplayWindow w;
    w.hwnd = window;
    w.rect = desc.rect;
    w.title = desc.title;
    w.owner = desc.owner;
    w.topmost = desc.topmost;
    w.toolWindow = desc.toolWindow;
    Stack& layer = w.topmost ? m_topmost : m_normal;
    layer.push_back(std::move(w));
    m_index[window] = Entry{&layer, std::prev(layer.end())};
    if (desc.owner)
        m_owned[desc.owner].insert(window);
    Raise(window);
    return true;
}

void HeadlessBackend::DestroyWindow(HWND window)
{
    auto it = m_index.find(window);
    if (it != m_index.end()) {
        // The owner is read before the erase, which frees the window that holds it.
        HWND owner = it->second.at->owner;
        it->second.stack->erase(it->second.at);
        m_index.erase(it);
        if (auto o = m_owned.find(owner); o != m_owned.end())
            o->second.erase(window);
    }
    // Drops only the record of ownership; windows this one owned stay in the stack and must be
    // destroyed by their own calls.
    m_owned.erase(window);
    if (m_focused == window)
        m_focused = nullptr;
    if (m_captured == window)
        m_captured = nullptr;
}

void HeadlessBackend::ShowWindow(HWND window, bool show, bool activate)
{
    DisplayWindow* w = FindMutable(window);
    if (!w)
        return;
    w->shown = show;
    if (show) {
        Raise(window);
        if (activate)
            m_focused = window;
    } else if (m_focused == window) {
        // Hiding the focused window leaves no focus; it is not handed to another window, and no
        // Deactivated event is queued.
        m_focused = nullptr;
    }
}

void HeadlessBackend::SetWindowRect(HWND window, const RECT& r)
{
    if (DisplayWindow* w = FindMutable(window))
        w->rect = r;
}

void HeadlessBackend::SetTitle(HWND window, const std::string& utf8)
{
    if (DisplayWindow* w = FindMutable(window))
        w->title = utf8;
}

void HeadlessBackend::SetTopmost(HWND window, bool topmost)
{
    // Changing layers puts the window at the top of its new one.
    if (DisplayWindow* w = FindMutable(window)) {
        w->topmost = topmost;
        Raise(window);
    }
}

void HeadlessBackend::RaiseWindow(HWND window) { Raise(window); }

void HeadlessBackend::ActivateWindow(HWND window)
{
    if (!FindMutable(window))
        return;
    Raise(window);
    m_focused = window;
}

void HeadlessBackend::SetMinimized(HWND window, bool minimized)
{
    // The shown flag is left alone, so restoring needs no second ShowWindow; WindowAt skips the
    // window meanwhile.
    if (DisplayWindow* w = FindMutable(window))
        w->minimized = minimized;
}

void HeadlessBackend::SetShape(HWND window, bool shaped, const std::vector<RECT>& rects)
{
    if (DisplayWindow* w = FindMutable(window)) {
        w->shaped = shaped;
        w->shape = rects;
    }
}

void HeadlessBackend::SetOpacity(HWND window, BYTE alpha)
{
    if (DisplayWindow* w = FindMutable(window))
        w->alpha = alpha;
}

void HeadlessBackend::SetColorKey(HWND window, bool enable, COLORREF key)
{
    if (DisplayWindow* w = FindMutable(window)) {
        w->colorKeyOn = enable;
        w->colorKey = key;
    }
}

void HeadlessBackend::Present(HWND window, const BackendPixels& px, const std::vector<RECT>& damage)
{
    DisplayWindow* w = FindMutable(window);
    if (!w || !px.data || px.width <= 0 || px.height <= 0)
        return;
    // A first or resized frame has no earlier pixels to build on, so the whole picture is copied
    // even if the damage names a small part.
    bool fresh = !w->frame.IsValid() || w->frame.Width() != px.width || w->frame.Height() != px.height;
    if (fresh)
        w->frame.Create(px.width, px.height);
    std::vector<RECT> rects = damage;
    if (fresh)
        rects.assign(1, RECT{0, 0, px.width, px.height});
    for (const RECT& r : rects) {
        int l = std::max<int>(0, r.left), t = std::max<int>(0, r.top);
        int rr = std::min<int>(px.width, r.right), b = std::min<int>(px.height, r.bottom);
        for (int y = t; y < b; ++y) {
            const uint8_t* src = px.data + static_cast<size_t>(y) * px.stride + static_cast<size_t>(l) * 4;
            std::memcpy(w->frame.Row(y) + l, src, static_cast<size_t>(rr - l) * 4);
        }
    }
    w->frame.MarkDirty();
    ++w->presents;
    // Keeps the caller's list, not the full rectangle substituted for a fresh frame.
    w->lastDamage = damage;
}

bool HeadlessBackend::BeginMoveResize(HWND, int, POINT)
{
    return false;  // no window manager: the core follows the pointer itself
}

void HeadlessBackend::Inject(const BackendEvent& event)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pending.push_back(event);
    }
    m_wake.notify_all();
}

void HeadlessBackend::PumpEvents(int timeoutMs)
{
    std::deque<BackendEvent> events;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // Queued events, an earlier Wake or a zero timeout skip the wait altogether. With the
        // manual clock a timeout of 50 adds 50 ms and returns at once, but a negative timeout
        // still blocks until Inject or Wake.
        if (m_pending.empty() && !m_woken && timeoutMs != 0) {
            if (m_manual && timeoutMs > 0) {
                // Nothing to do until then: the manual clock jumps there.
                m_manualNow += static_cast<uint64_t>(timeoutMs);
            } else if (timeoutMs < 0) {
                m_wake.wait(guard, [this] { return !m_pending.empty() || m_woken; });
            } else {
                m_wake.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                [this] { return !m_pending.empty() || m_woken; });
            }
        }
        m_woken = false;
        // Taking the whole queue and releasing the lock before delivery lets the client call
        // Inject or Wake from its handler; events added then wait for the next pump.
        events.swap(m_pending);
    }
    for (const BackendEvent& e : events) {
        // The pointer is updated before the client sees the event, so CursorPos agrees with it
        // inside the handler.
        if (e.type == BackendEvent::MouseMove || e.type == BackendEvent::MouseDown || e.type == BackendEvent::MouseUp ||
            e.type == BackendEvent::MouseWheel)
            m_pointer = e.screen;
        if (m_client)
            m_client->OnBackendEvent(e);
    }
}

void HeadlessBackend::Wake()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The flag outlives the notification, so a Wake that arrives before PumpEvents starts
        // waiting is not lost; several of them before one pump count as one.
        m_woken = true;
    }
    m_wake.notify_all();
}

uint64_t HeadlessBackend::NowMs()
{
    if (m_manual)
        return m_manualNow;
    return SteadyMs() - m_start;
}

void HeadlessBackend::SetManualClock(bool manual)
{
    if (manual == m_manual)
        return;
    // Both directions keep NowMs continuous. Switching at 5000 ms starts the manual time at 5000;
    // after Advance(4000), switching back sets m_start 9000 ms into the past, so the real clock
    // resumes at 9000.
    if (manual)
        m_manualNow = SteadyMs() - m_start;
    else
        m_start = SteadyMs() - m_manualNow;  // the real clock goes on from the manual time
    m_manual = manual;
}

bool HeadlessBackend::SetClipboardText(const std::string& utf8)
{
    m_clipboard = utf8;
    m_hasClipboard = true;
    return true;
}

std::string HeadlessBackend::GetClipboardText() { return m_hasClipboard ? m_clipboard : std::string(); }

bool HeadlessBackend::HasClipboardText() { return m_hasClipboard; }

HWND HeadlessBackend::WindowAt(POINT p) const
{
    // Searches from the top: the topmost layer first, and each list backwards because its last
    // window is uppermost.
    for (const Stack* stack : {&m_topmost, &m_normal})
    for (auto it = stack->rbegin(); it != stack->rend(); ++it) {
        const DisplayWindow& w = *it;
        if (!w.shown || w.minimized)
            continue;
        // Right and bottom edges are exclusive: a window from 0 to 100 contains 99 but not 100, so
        // adjoining windows never share a point.
        if (p.x < w.rect.left || p.y < w.rect.top || p.x >= w.rect.right || p.y >= w.rect.bottom)
            continue;
        if (w.shaped) {
            // Shape rectangles are relative to the window: screen x 130 in a window whose left is
            // 100 is tested as 30. A shaped window with an empty list is never hit.
            POINT q{p.x - w.rect.left, p.y - w.rect.top};
            bool inside = false;
            for (const RECT& r : w.shape)
                if (q.x >= r.left && q.x < r.right && q.y >= r.top && q.y < r.bottom) {
                    inside = true;
                    break;
                }
            if (!inside)
                continue;  // outside the shape the pointer reaches what lies below
        }
        return w.hwnd;
    }
    return nullptr;
}

}  // namespace sarvo
