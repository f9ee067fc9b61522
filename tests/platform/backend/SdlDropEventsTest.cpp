// The SDL backend's translation of SDL's drop events, on SDL's offscreen
// driver: the events are pushed into SDL's queue as the display would put
// them there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"

namespace {

// Keeps a copy of each event, so a test can inspect them after PumpEvents has returned.
class Recorder : public sarvo::BackendClient {
public:
    std::vector<sarvo::BackendEvent> events;
    void OnBackendEvent(const sarvo::BackendEvent& e) override { events.push_back(e); }
    int HitTest(HWND, POINT) override { return 1; }
};

// Starts a backend on the offscreen driver with one window, and gives the tests an empty record to
// begin with. SetUp changes the process environment, so TearDown puts the old driver setting back;
// gtest runs it even when SetUp skips or fails.
class SdlDropEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* v = std::getenv("SDL_VIDEODRIVER"))
            m_driver = v;
        // SDL reads this variable when its video part starts, so it has to be set before Start.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_backend.SetClient(&m_recorder);
        if (!m_backend.Start(true))
            GTEST_SKIP() << "SDL's offscreen driver does not start";
        sarvo::BackendWindowDesc desc;
        desc.rect = RECT{10, 20, 210, 170};
        ASSERT_TRUE(m_backend.CreateWindow(m_hwnd, desc));
        // Pushed events name their window by this ID, and the backend has to turn it back into
        // m_hwnd. SDL uses 0 for "no such window".
        m_id = SDL_GetWindowID(m_backend.NativeHandle(m_hwnd));
        ASSERT_NE(m_id, 0u);
        // Creating the window may queue events of its own; they are drained and dropped here.
        m_backend.PumpEvents(0);
        m_recorder.events.clear();
    }
    void TearDown() override
    {
        if (m_driver)
            setenv("SDL_VIDEODRIVER", m_driver->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

    void Push(Uint32 type, const char* file)
    {
        SDL_Event e{};
        e.type = type;
        e.drop.windowID = m_id;
        e.drop.file = file ? SDL_strdup(file) : nullptr;  // the receiver frees it, as with SDL's own
        // SDL copies the event into its queue, so the local may go, and returns 1 when it was
        // added. A failed ASSERT leaves Push but not the calling test.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    std::vector<sarvo::BackendEvent> Drops() const
    {
        std::vector<sarvo::BackendEvent> out;
        for (const auto& e : m_recorder.events)
            if (e.type == sarvo::BackendEvent::DropFiles)
                out.push_back(e);
        return out;
    }

    sarvo::SdlBackend m_backend;
    Recorder m_recorder;
    HWND m_hwnd = reinterpret_cast<HWND>(0x1234);
    Uint32 m_id = 0;
    // Empty when the variable was not set at all, in which case TearDown removes it again.
    std::optional<std::string> m_driver;
};

TEST_F(SdlDropEvents, ADropOfSeveralFilesIsOneEventWithThePathsInOrder)
{
    // 5 + 320 + 4 = 329 characters, more than the 260 of Win32's MAX_PATH.
    const std::string longPath = "/srv/" + std::string(320, 'x') + ".png";
    Push(SDL_DROPBEGIN, nullptr);
    Push(SDL_DROPFILE, "/home/u/a.jpg");
    Push(SDL_DROPTEXT, "some dragged text");  // text is not a file: left out
    Push(SDL_DROPFILE, longPath.c_str());
    Push(SDL_DROPFILE, "/home/u/\xC3\xA9t\xC3\xA9.bmp");
    // Pumping halfway shows that paths are gathered across PumpEvents calls until the drop is
    // complete.
    m_backend.PumpEvents(0);
    EXPECT_TRUE(Drops().empty()) << "nothing before the drop is complete";
    Push(SDL_DROPCOMPLETE, nullptr);
    m_backend.PumpEvents(0);
    const auto drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].window, m_hwnd);
    EXPECT_EQ(drops[0].paths, (std::vector<std::string>{"/home/u/a.jpg", longPath, "/home/u/\xC3\xA9t\xC3\xA9.bmp"}));
    // SDL 2's drop events carry no position, so the expected point is read from the global mouse
    // state.
    int x = -1, y = -1;
    SDL_GetGlobalMouseState(&x, &y);
    EXPECT_EQ(drops[0].screen.x, x) << "the pointer at the drop";
    EXPECT_EQ(drops[0].screen.y, y);

    // A drop of text only, and an empty one, give nothing; the next drop starts afresh.
    m_recorder.events.clear();
    // Three drops in a single pump: one event with just "/b" shows that nothing carries over from
    // the first two.
    Push(SDL_DROPBEGIN, nullptr);
    Push(SDL_DROPTEXT, "text");
    Push(SDL_DROPCOMPLETE, nullptr);
    Push(SDL_DROPBEGIN, nullptr);
    Push(SDL_DROPCOMPLETE, nullptr);
    Push(SDL_DROPBEGIN, nullptr);
    Push(SDL_DROPFILE, "/b");
    Push(SDL_DROPCOMPLETE, nullptr);
    m_backend.PumpEvents(0);
    const auto later = Drops();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].paths, std::vector<std::string>{"/b"});
}

}  // namespace
