#pragma once
// What the display tests need around a real X display: running the message
// loop while outside tools (xdotool, ImageMagick) act, waiting for a state
// by polling, windows that record what reached them, and screenshots.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"

#include "../support/ScratchDir.h"

extern char** environ;

namespace display {

using Clock = std::chrono::steady_clock;

inline bool OnPath(const char* tool)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// One pass over the queue, dispatching as a framework loop does.
inline void DispatchPending()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!sarvo::PreTranslateThreadMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

// Runs the loop until done() holds, at most timeoutMs. The display answers
// in its own time, so every wait is a poll, never a fixed sleep.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        DispatchPending();
        if (done())
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Keeps the loop running for a while (lets a window manager catch up between
// the steps of a drag).
inline void PumpFor(int ms)
{
    PumpUntil([] { return false; }, ms);
}

// Starts a tool with an argument vector (no shell) and keeps the loop
// running until it ends. Returns its exit status, -1 when it could not run.
inline int RunTool(const std::vector<std::string>& args, std::string* output = nullptr, int timeoutMs = 20000)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output && pipe(pipeFds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    }
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[1] >= 0)
        close(pipeFds[1]);
    if (rc != 0) {
        if (pipeFds[0] >= 0)
            close(pipeFds[0]);
        return -1;
    }
    int status = 0;
    bool exited = false;
    std::string collected;
    PumpUntil(
        [&] {
            if (pipeFds[0] >= 0) {
                char buffer[4096];
                // Non-blocking enough: the tools used here write little.
                fd_set set;
                FD_ZERO(&set);
                FD_SET(pipeFds[0], &set);
                timeval tv{0, 0};
                while (select(pipeFds[0] + 1, &set, nullptr, nullptr, &tv) > 0) {
                    ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
                    if (n <= 0)
                        break;
                    collected.append(buffer, static_cast<size_t>(n));
                }
            }
            exited = waitpid(pid, &status, WNOHANG) == pid;
            return exited;
        },
        timeoutMs);
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (pipeFds[0] >= 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof(buffer))) > 0)
            collected.append(buffer, static_cast<size_t>(n));
        close(pipeFds[0]);
    }
    if (output)
        *output = collected;
    return exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int Xdotool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    return RunTool(args);
}

inline int MoveTo(POINT p) { return Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y)}); }

// A screenshot of the whole screen as ImageMagick takes it (shaped windows
// come out right this way).
class Screenshot {
public:
    bool Take()
    {
        const sarvo::test::TempDir dir("shot");
        const std::string png = dir.Path("screen.png");
        bool ok = !dir.path().empty() && RunTool({"/usr/bin/import", "-window", "root", png}) == 0;
        std::string raw;
        ok = ok && RunTool({"/usr/bin/convert", png, "-depth", "8", "rgb:-"}, &raw) == 0;
        std::string size;
        ok = ok && RunTool({"/usr/bin/identify", "-format", "%w %h", png}, &size) == 0;
        if (!ok || std::sscanf(size.c_str(), "%d %d", &m_width, &m_height) != 2)
            return false;
        m_rgb = std::move(raw);
        return m_rgb.size() == static_cast<size_t>(m_width) * m_height * 3;
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(POINT p) const { return At(p.x, p.y); }
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return CLR_INVALID;
        size_t i = (static_cast<size_t>(y) * m_width + x) * 3;
        auto c = [&](size_t k) { return static_cast<unsigned char>(m_rgb[i + k]); };
        return RGB(c(0), c(1), c(2));
    }

private:
    std::string m_rgb;
    int m_width = 0;
    int m_height = 0;
};

// Whether the display is a Wayland compositor: it places top-level windows
// itself and tells no client where they are.
inline bool OnWayland()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "wayland") == 0;
}

// The top-left corner of what shows `colour` on the screenshot: the least x
// and the least y of its pixels (so the pointer over a corner does not hide it).
inline bool FindColour(const Screenshot& shot, COLORREF colour, POINT& at)
{
    at = POINT{shot.Width(), shot.Height()};
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (shot.At(x, y) == colour) {
                at.x = std::min<LONG>(at.x, x);
                at.y = std::min<LONG>(at.y, y);
            }
        }
    }
    return at.x < shot.Width();
}

// What reached a window, in order.
struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A window that fills itself with one colour, answers a chosen hit-test
// code and records its messages.
class TestWindow : public CWnd {
public:
    COLORREF fill = RGB(255, 255, 255);
    // Answer of WM_NCHITTEST for a client point (window coordinates);
    // default HTCLIENT.
    std::function<int(POINT)> hitTest;
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> hook;
    std::vector<Seen> seen;

    bool MakeTop(const char* title, RECT r, DWORD extraStyle = 0, DWORD exStyle = 0)
    {
        return CreateEx(exStyle, ClassName(), title, WS_POPUP | WS_CLIPCHILDREN | extraStyle, r, nullptr, 0) !=
               FALSE;
    }
    bool MakeChild(CWnd* parent, RECT r, UINT id, DWORD extraStyle = 0)
    {
        return CreateEx(0, ClassName(), "", WS_CHILD | WS_VISIBLE | extraStyle, r, parent, id) != FALSE;
    }
    int Count(UINT msg) const
    {
        int n = 0;
        for (const Seen& s : seen)
            if (s.msg == msg)
                ++n;
        return n;
    }
    RECT ScreenRect() const
    {
        RECT r;
        ::GetWindowRect(m_hWnd, &r);
        return r;
    }
    POINT ScreenPoint(int x, int y) const
    {
        POINT p{x, y};
        ::ClientToScreen(m_hWnd, &p);
        return p;
    }
    static LPCTSTR ClassName()
    {
        static LPCTSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
        return name;
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(Seen{msg, wParam, lParam});
        LRESULT result = 0;
        if (hook && hook(msg, wParam, lParam, &result))
            return result;
        switch (msg) {
        case WM_NCHITTEST: {
            LRESULT code = CWnd::WindowProc(msg, wParam, lParam);
            if (code == HTCLIENT && hitTest) {
                POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ::ScreenToClient(m_hWnd, &p);
                return hitTest(p);
            }
            return code;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = ::BeginPaint(m_hWnd, &ps);
            if (CDC* dc = CDC::FromHandle(hdc)) {
                CRect r;
                GetClientRect(&r);
                dc->FillSolidRect(&r, fill);
                paintExtra(*dc);
            }
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
        }
    }
    virtual void paintExtra(CDC&) {}
};

// The backend under test, when it is the SDL one.
inline sarvo::SdlBackend* Sdl() { return dynamic_cast<sarvo::SdlBackend*>(&sarvo::GetBackend()); }

// Whether the run has openbox (with-xvfb.sh --wm).
inline bool ExpectWindowManager()
{
    const char* v = std::getenv("SARVO_EXPECT_WM");
    return v && std::strcmp(v, "1") == 0;
}

// A test's start: skipped without Xvfb, failed without the SDL backend on
// the display or the tools; waits for openbox when the run has it.
inline void RequireDisplay()
{
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed: no display to test on";
    ASSERT_TRUE(std::getenv("DISPLAY")) << "run through tests/display/with-xvfb.sh";
    ASSERT_STREQ(sarvo::GetBackend().Name(), "sdl") << "the SDL backend did not start on " << std::getenv("DISPLAY");
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed";
    ASSERT_EQ(access("/usr/bin/import", X_OK), 0) << "ImageMagick is needed";
    // openbox may still be starting.
    if (ExpectWindowManager()) {
        TestWindow probe;
        ASSERT_TRUE(probe.MakeTop("probe", RECT{0, 0, 10, 10}));
        ASSERT_TRUE(PumpUntil([] { return Sdl()->WindowManagerMoves(); }, 10000))
            << "no window manager carries out moves";
    }
}

}  // namespace display
