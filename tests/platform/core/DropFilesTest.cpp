/*
 * Simulates file drops on Probe windows and checks which window receives WM_DROPFILES, what its
 * drop handle yields and how long that handle stays readable. Collect hooks a probe so that each
 * drop is read into a Dropped record while the message is handled; the tests then call
 * hl::DropFiles and compare the records. Reading has to come before DragFinish, because a finished
 * handle reports no paths. The Journal, which also logs messages, serves where a test only counts
 * drops.
 */
#include "WindowTestKit.h"

#include <string>
#include <vector>

namespace {

using DropFiles = WindowTest;

// The drops a window got, each read whole when it arrived.
struct Dropped {
    // After a finishing Collect this value is stale and serves only to show that the handle is
    // gone.
    HDROP handle = nullptr;
    std::vector<std::string> paths;
    POINT point{};
    BOOL inClient = FALSE;
};

// The hook keeps a reference to `into`, so that vector must exist whenever a drop is delivered.
// With `finish` false the handle stays open and the test can go on querying it.
void Collect(Probe& probe, std::vector<Dropped>& into, bool finish = true)
{
    probe.hook = [&into, finish](UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg != WM_DROPFILES)
            return false;
        Dropped d;
        d.handle = reinterpret_cast<HDROP>(wParam);
        // Index 0xFFFFFFFF asks for the number of paths instead of a path.
        const UINT n = ::DragQueryFile(d.handle, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            // Without a buffer the call returns the length in bytes, terminator not counted, so a
            // path of any length gets a string that fits.
            const UINT length = ::DragQueryFile(d.handle, i, nullptr, 0);
            std::string path(length, '\0');
            // The size passed includes the terminator, hence length + 1; it lands on the null that
            // std::string already keeps behind its last character.
            EXPECT_EQ(::DragQueryFile(d.handle, i, path.data(), length + 1), length);
            d.paths.push_back(path);
        }
        d.inClient = ::DragQueryPoint(d.handle, &d.point);
        into.push_back(d);
        // Must follow all queries above, since finishing ends the handle.
        if (finish)
            ::DragFinish(d.handle);
        return true;
    };
}

TEST_F(DropFiles, ADropGoesToTheNearestWindowThatAcceptsFilesWithEveryPathWhole)
{
    Probe top, panel, inner;
    ASSERT_TRUE(top.Make(nullptr, RECT{100, 100, 500, 400}));
    // WS_EX_CLIENTEDGE puts a 2 pixel edge around the panel's client area, which the drop point
    // below has to allow for.
    ASSERT_TRUE(panel.Make(&top, RECT{20, 30, 320, 230}, 0, WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES));
    ASSERT_TRUE(inner.Make(&panel, RECT{10, 10, 110, 60}));
    std::vector<Dropped> atTop, atPanel, atInner;
    Collect(top, atTop);
    Collect(panel, atPanel);
    Collect(inner, atInner);
    hl::Pump();

    // 5 + 150 + 1 + 150 + 10 bytes make 316, more than a 260 character MAX_PATH buffer holds, so a
    // fixed buffer on the way would cut it.
    const std::string deep = "/tmp/" + std::string(150, 'd') + "/" + std::string(150, 'e') + "/caf\xC3\xA9.png";
    ASSERT_GT(deep.size(), 300u);
    const std::vector<std::string> paths{"/home/a/one.jpg", deep, "/home/a/three files.bmp"};
    // Over the inner window, which takes no files: its parent does.
    const POINT screen{100 + 20 + 2 + 10 + 7, 100 + 30 + 2 + 10 + 9};
    // The point is (139, 151). The panel's client area starts at (122, 132), which leaves (17,
    // 19), the values checked below.
    hl::DropFiles(top, screen.x, screen.y, paths);
    ASSERT_EQ(atPanel.size(), 1u);
    EXPECT_TRUE(atInner.empty());
    EXPECT_TRUE(atTop.empty());
    EXPECT_EQ(atPanel[0].paths, paths) << "all paths, in order, none cut";
    EXPECT_EQ(atPanel[0].point.x, 10 + 7) << "in the panel's client coordinates";
    EXPECT_EQ(atPanel[0].point.y, 10 + 9);
    EXPECT_TRUE(atPanel[0].inClient);
    EXPECT_EQ(::DragQueryFile(atPanel[0].handle, 0xFFFFFFFF, nullptr, 0), 0u) << "finished: the handle is gone";

    // The inner window takes files itself now: the deepest one wins.
    inner.DragAcceptFiles(TRUE);
    EXPECT_TRUE(inner.GetExStyle() & WS_EX_ACCEPTFILES);
    hl::DropFiles(top, screen.x, screen.y, {"/x"});
    ASSERT_EQ(atInner.size(), 1u);
    EXPECT_EQ(atInner[0].paths, std::vector<std::string>{"/x"});
    // The inner window starts 10 further in, at screen x 132, so 139 becomes 7.
    EXPECT_EQ(atInner[0].point.x, 7);
    EXPECT_EQ(atPanel.size(), 1u);

    // Nobody on the way takes files: the drop is ignored.
    inner.DragAcceptFiles(FALSE);
    panel.DragAcceptFiles(FALSE);
    EXPECT_FALSE(panel.GetExStyle() & WS_EX_ACCEPTFILES);
    // Cleared so that the counts below cover the third drop alone.
    Journal().clear();
    hl::DropFiles(top, screen.x, screen.y, paths);
    EXPECT_EQ(CountOf(top, WM_DROPFILES) + CountOf(panel, WM_DROPFILES) + CountOf(inner, WM_DROPFILES), 0);
}

TEST_F(DropFiles, CopiesAreCutOnACharacterAndHandlesLiveUntilFinishedOrTheWindowGoes)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}, WS_VSCROLL, WS_EX_ACCEPTFILES));
    std::vector<Dropped> got;
    // Not finished by the hook: the queries below need the handle alive.
    Collect(top, got, false);
    hl::Pump();
    // Over the scroll bar: outside the client area, still the window's drop.
    hl::DropFiles(top, 195, 50, {"/tmp/\xC3\xA9t\xC3\xA9", "/b"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].inClient);
    // The window starts at the screen origin without a border, so x stays 195 although it lies
    // beyond the client area.
    EXPECT_EQ(got[0].point.x, 195);
    const HDROP h = got[0].handle;

    // Path 0 has 10 bytes, each é taking two. `size` includes the terminator, and `result` is the
    // number of bytes copied without it.
    struct Case {
        UINT index;
        UINT size;
        const char* text;
        UINT result;
    } cases[] = {
        {0, 7, "/tmp/", 5},          // room for 6 bytes would split the two-byte é
        {0, 8, "/tmp/\xC3\xA9", 7},
        {0, 1, "", 0},
        {1, 100, "/b", 2},
        {2, 100, "", 0},             // no such path
    };
    for (const Case& c : cases) {
        char buffer[100];
        // Filled with 'x' so that a missing terminator shows up in the string comparison.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(::DragQueryFile(h, c.index, buffer, c.size), c.result) << c.index << "/" << c.size;
        // For the index without a path only the result is checked, not the buffer.
        if (c.index < 2)
            EXPECT_STREQ(buffer, c.text) << c.index << "/" << c.size;
    }
    EXPECT_EQ(sarvo::DragQueryPath(h, 0), "/tmp/\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(sarvo::DragQueryPath(h, 5), "");
    // Unfinished, it lives as long as the window.
    top.DestroyWindow();
    EXPECT_EQ(::DragQueryFile(h, 0xFFFFFFFF, nullptr, 0), 0u);
    POINT p{-1, -1};
    EXPECT_FALSE(::DragQueryPoint(h, &p));
    ::DragFinish(h);  // finishing a gone handle does nothing
}

TEST_F(DropFiles, ADisabledWindowTakesNoDrop)
{
    Probe top;
    ASSERT_TRUE(top.Make(nullptr, RECT{0, 0, 200, 100}, 0, WS_EX_ACCEPTFILES));
    hl::Pump();
    top.EnableWindow(FALSE);
    hl::DropFiles(top, 50, 50, {"/a"});
    EXPECT_EQ(CountOf(top, WM_DROPFILES), 0);
    top.EnableWindow(TRUE);
    // The same drop arrives once the window is enabled, which shows that only the disabled state
    // kept the first one away.
    hl::DropFiles(top, 50, 50, {"/a"});
    EXPECT_EQ(CountOf(top, WM_DROPFILES), 1);
    ::DragFinish(reinterpret_cast<HDROP>(LastOf(top, WM_DROPFILES)->wParam));
}

}  // namespace
