// Single instances with real sarvo-run processes on the headless display.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/InstanceChannel.h"

#include "../support/ScratchDir.h"
#include "../support/SpawnProgram.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kApp = fs::path(SARVO_SOURCE_ROOT) / "tests" / "tools" / "instance-app";

// One sarvo-run process with its output in files.
class Started {
public:
    // Processes alive at the same time need different tags, since the tag names their output
    // files.
    Started(const fs::path& scratch, const std::string& tag, std::vector<std::string> arguments,
            const fs::path& workDir = {}, const fs::path& app = kApp)
        : m_out(scratch / (tag + ".out")), m_err(scratch / (tag + ".err"))
    {
        arguments.insert(arguments.begin(), {SARVO_RUN_EXE, app.string()});
        m_pid = sarvo::test::SpawnWithOutput(std::move(arguments),
                                             {.outFile = m_out.string(), .errFile = m_err.string(), .workDir = workDir});
    }
    ~Started()
    {
        // A process that Wait() has reaped must not be signalled, since its pid may belong to
        // another one by now. A pid of -1 must not reach kill() either, which would take it for
        // every process the user may signal.
        if (m_pid > 0 && m_status == kRunning) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    std::string Out() const { return sarvo::test::ScratchDir::Read(m_out.string()); }
    std::string Err() const { return sarvo::test::ScratchDir::Read(m_err.string()); }

    // True once standard output holds the line.
    bool WaitForLine(const std::string& line, int ms = 15000) const
    {
        auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            // The newline in front lets the very first line match and keeps "already" from
            // matching "ready"; the one behind waits for a finished line. The whole file is
            // searched each time, so a line printed before the call counts too.
            if (("\n" + Out()).find("\n" + line + "\n") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool WaitForError(const std::string& text, int ms = 15000) const
    {
        auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            if (Err().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The exit status, or kRunning when it did not end within ms.
    int Wait(int ms = 15000)
    {
        auto until = Clock::now() + std::chrono::milliseconds(ms);
        // A stored status skips the loop, as a child can be reaped only once. Wait(0) still asks
        // waitpid() one time before it gives up, which makes it a plain poll.
        while (m_status == kRunning && m_pid > 0) {
            int raw = 0;
            pid_t done = waitpid(m_pid, &raw, WNOHANG);
            // Death by a signal is reported the way shells do it: SIGKILL is 9, so a killed
            // process gives 128 + 9 = 137.
            if (done == m_pid)
                m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            else if (Clock::now() >= until)
                break;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return m_status;
    }
    // Only for use before Wait() has returned a status, as the pid is no longer ours after that.
    void Kill(int signal) { kill(m_pid, signal); }
    static constexpr int kRunning = -1;

private:
    fs::path m_out, m_err;
    pid_t m_pid = -1;
    int m_status = kRunning;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch.empty());
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        // Set before a process starts, because a child gets its environment at that moment. Locks
        // and sockets then lie under this test's own directory, where Connect() looks for them.
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    Started First(const std::string& tag = "first", const std::string& name = "T")
    {
        // Built straight in the caller's variable. A copy of a Started would hold the same pid,
        // and its destructor would kill the process under the other.
        return Started(scratch, tag, {"--backend", "headless", "--single-instance", name});
    }
    // A second start with the application's arguments; its exit status.
    int Second(std::vector<std::string> appArguments, const fs::path& workDir = {}, const std::string& name = "T")
    {
        std::vector<std::string> arguments{"--backend", "headless", "--single-instance", name, "--"};
        arguments.insert(arguments.end(), appArguments.begin(), appArguments.end());
        Started second(scratch, "second", arguments, workDir);
        int status = second.Wait();
        // Kept in members because the Started ends with this function, while the tests print
        // secondErr when the returned status is wrong.
        secondOut = second.Out();
        secondErr = second.Err();
        return status;
    }
    // Connects to the first's channel as another process of this user would.
    int Connect(const std::string& name = "T") const
    {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = (runtime / "sarvo" / (name + ".sock")).string();
        // The structure is zeroed and its last byte is left alone, so the path stays terminated
        // even when it is cut to fit.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }

    sarvo::test::ScratchDir dir{"instance"};
    fs::path scratch = dir.path();
    fs::path runtime = scratch / "run";
    std::string secondOut, secondErr;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsFileToTheFirstAndEnds)
{
    Started first = First();
    // Without this wait the second start could take the name and become the first itself.
    ASSERT_TRUE(first.WaitForLine("ready")) << first.Err();

    int lock = open((runtime / "sarvo" / "T.lock").c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    // A flock() belongs to the open file, so this separate open() competes with the first's lock.
    // LOCK_NB makes it fail at once where it would otherwise wait.
    EXPECT_NE(flock(lock, LOCK_EX | LOCK_NB), 0) << "the first holds the name";
    EXPECT_EQ(errno, EWOULDBLOCK);
    close(lock);

    fs::create_directories(scratch / "work dir");
    // The relative path has to be completed with the second's working directory before the first
    // prints it. The blanks must survive the trip.
    EXPECT_EQ(Second({"sub/a b.txt"}, scratch / "work dir"), 0) << secondErr;
    EXPECT_EQ(secondOut, "") << "the second instance ran no application";
    EXPECT_TRUE(first.WaitForLine("open " + (scratch / "work dir" / "sub" / "a b.txt").string())) << first.Out();

    // Longer than an atom of the platform holds, and longer than a path segment may be.
    for (size_t length : {300u, 4000u}) {
        std::string path;
        // For 300 the segments get 200 and 98 letters, and with their slashes 201 + 99 = 300. For
        // 4000, nineteen segments of 201 make 3819, and a last one of 181 fills the rest.
        while (path.size() < length)
            path += "/" + std::string(std::min<size_t>(200, length - path.size() - 1), 'p');
        ASSERT_EQ(path.size(), length);
        EXPECT_EQ(Second({path}), 0) << secondErr;
        EXPECT_TRUE(first.WaitForLine("open " + path)) << length;
    }

    // Printing is no request for the first: the application starts on its own.
    Started printing(scratch, "print",
                     {"--screenshot", (scratch / "print.png").string(), "--single-instance", "T", "--", "-p", "x.txt"});
    EXPECT_EQ(printing.Wait(), 0) << printing.Err();
    // With position 0, rfind() looks only at the start of the text, so "ready" must be the very
    // first line.
    EXPECT_EQ(printing.Out().rfind("ready\n", 0), 0u) << printing.Out();
    EXPECT_TRUE(fs::exists(scratch / "print.png"));
    EXPECT_EQ(first.Out().find("x.txt"), std::string::npos) << first.Out();
}

TEST_F(SingleInstanceTest, OwnCommandLineFileOpensOnceTheScriptsRan)
{
    fs::create_directories(scratch / "docs");
    Started first(scratch, "first", {"--backend", "headless", "--single-instance", "T", "--", "mine.txt"},
                  scratch / "docs");
    ASSERT_TRUE(first.WaitForLine("open " + (scratch / "docs" / "mine.txt").string())) << first.Out() << first.Err();
    EXPECT_EQ(first.Out().find("ready\n"), 0u) << "the scripts ran first";
}

TEST_F(SingleInstanceTest, SecondStartWithoutArgumentsRestoresTheFirstsWindow)
{
    Started first(scratch, "first", {"--single-instance", "T", "--drive", (kApp / "test" / "raise.js").string()});
    // The second start may come only once the window is minimized, or there would be nothing to
    // restore.
    ASSERT_TRUE(first.WaitForLine("minimized")) << first.Out() << first.Err();
    EXPECT_EQ(Second({}), 0) << secondErr;
    EXPECT_TRUE(first.WaitForLine("restored")) << first.Out();
    EXPECT_EQ(first.Wait(), 0) << first.Out();
}

TEST_F(SingleInstanceTest, AKilledFirstFreesTheName)
{
    {
        Started first = First("killed");
        ASSERT_TRUE(first.WaitForLine("ready"));
        // SIGKILL leaves no chance to tidy up. The kernel drops the lock of the dead process, but
        // the socket file stays behind, and the next start has to cope with it.
        first.Kill(SIGKILL);
        EXPECT_EQ(first.Wait(), 128 + SIGKILL);
    }
    Started next = First("next");
    ASSERT_TRUE(next.WaitForLine("ready")) << next.Err();
    EXPECT_EQ(Second({"/after/kill.txt"}), 0) << secondErr;
    EXPECT_TRUE(next.WaitForLine("open /after/kill.txt")) << next.Out() << next.Err();
}

TEST_F(SingleInstanceTest, TwoStartsAtOnceMakeExactlyOneFirst)
{
    for (int round = 0; round < 3; ++round) {
        std::string name = "race" + std::to_string(round);
        Started a = First("a", name), b = First("b", name);
        Started* ended = nullptr;
        Started* running = nullptr;
        auto until = Clock::now() + std::chrono::seconds(15);
        while (!ended && Clock::now() < until) {
            // Either one may lose the race, so both are polled in turn without waiting.
            if (a.Wait(0) != Started::kRunning)
                ended = &a, running = &b;
            else if (b.Wait(0) != Started::kRunning)
                ended = &b, running = &a;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_NE(ended, nullptr) << "one of them hands over and ends";
        EXPECT_EQ(ended->Wait(), 0) << ended->Err();
        EXPECT_EQ(ended->Out(), "");
        EXPECT_TRUE(running->WaitForLine("ready")) << running->Err();
        EXPECT_EQ(running->Wait(300), Started::kRunning) << "the other stays the first";
    }
}

TEST_F(SingleInstanceTest, BadHandOversAreDroppedAndLoggedAndTheChannelGoesOn)
{
    Started first = First();
    ASSERT_TRUE(first.WaitForLine("ready"));

    // A length of four bytes comes first, lowest byte first: 01 00 02 00 is 0x20001 = 131073. In
    // the second case the length 16 is right and only the content is bad. The third stops after
    // two of the four bytes. The explicit sizes are needed because a literal alone would end at
    // its first zero byte.
    struct Case {
        std::string bytes, log;
    } cases[] = {
        {std::string("\x01\x00\x02\x00", 4) + "xx", "of 131073 bytes (more than 64 KiB) was dropped"},
        {std::string("\x10\x00\x00\x00", 4) + "GARBAGE-GARBAGE!", "a garbled hand-over was dropped"},
        {std::string("\x10\x00", 2), "a hand-over was cut short and dropped"},
    };
    for (const Case& c : cases) {
        int fd = Connect();
        ASSERT_GE(fd, 0);
        // With MSG_NOSIGNAL a peer that has already closed gives an error here, where SIGPIPE
        // would end the test program.
        ASSERT_EQ(send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.bytes.size()));
        shutdown(fd, SHUT_WR);
        char answer = 0;
        // A plain close gives 0, and a reset gives -1, which can happen when the peer closes with
        // bytes still unread.
        EXPECT_LE(read(fd, &answer, 1), 0) << "no acknowledgement for " << c.log;
        close(fd);
        EXPECT_TRUE(first.WaitForError(c.log)) << first.Err();
    }
    // A peer that says nothing is cut off after 2 s.
    int silent = Connect();
    ASSERT_GE(silent, 0);
    auto start = Clock::now();
    char answer = 0;
    EXPECT_EQ(read(silent, &answer, 1), 0);
    // The peer may start counting before the clock is read here, hence 100 ms less than the 2 s.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1900));
    close(silent);

    int fd = Connect();
    std::string good = sarvo::EncodeInstanceMessage("/still/works.txt", 0);
    ASSERT_EQ(send(fd, good.data(), good.size(), MSG_NOSIGNAL), static_cast<ssize_t>(good.size()));
    EXPECT_EQ(read(fd, &answer, 1), 1);
    EXPECT_EQ(answer, 1);
    close(fd);
    EXPECT_TRUE(first.WaitForLine("open /still/works.txt")) << first.Out();
}

TEST_F(SingleInstanceTest, ShowcasePrintsTheFilesHandedToIt)
{
    const fs::path showcase = fs::path(SARVO_BINARY_ROOT) / "examples" / "showcase";
    Started first(scratch, "showcase", {"--backend", "headless", "--single-instance", "showcase"}, {}, showcase);
    auto until = Clock::now() + std::chrono::seconds(15);
    // The socket file is taken as the sign that the first can be reached. After 15 s the loop
    // gives up without a failure and leaves the verdict to the checks below.
    while (!fs::exists(runtime / "sarvo" / "showcase.sock") && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Started directly, as Second() always runs instance-app.
    Started second(scratch, "second", {"--backend", "headless", "--single-instance", "showcase", "--", "/notes/a.txt"},
                   {}, showcase);
    EXPECT_EQ(second.Wait(), 0) << second.Err();
    EXPECT_TRUE(first.WaitForLine("showcase: opened /notes/a.txt")) << first.Out() << first.Err();
}

TEST_F(SingleInstanceTest, AHolderThatDoesNotListenLetsTheNextStartRunOnItsOwn)
{
    // The name is held, but nobody listens: the request must not be lost.
    fs::create_directories(runtime / "sarvo");
    fs::permissions(runtime / "sarvo", fs::perms::owner_all, fs::perm_options::replace);
    int lock = open((runtime / "sarvo" / "T.lock").c_str(), O_RDWR | O_CREAT, 0600);
    // The test itself holds the lock through this descriptor, so it stays open until next has
    // ended. No socket is made, so a connect finds no one.
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    auto start = Clock::now();
    Started next(scratch, "next",
                 {"--screenshot", (scratch / "next.png").string(), "--single-instance", "T", "--", "/kept/file.txt"});
    EXPECT_EQ(next.Wait(), 0) << next.Err();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1900)) << "it tried for 2 s first";
    // The runner's own line about the picture is cut off; what is left must be exactly the
    // application's two lines, in this order.
    EXPECT_EQ(next.Out().substr(0, next.Out().find("sarvo-run: wrote")), "ready\nopen /kept/file.txt\n");
    EXPECT_NE(next.Err().find("the running instance does not answer; starting another"), std::string::npos)
        << next.Err();
    close(lock);
}

TEST_F(SingleInstanceTest, ScriptsWithoutOpenDocumentFileGetNoCallAndNoBox)
{
    const fs::path sample = fs::path(SARVO_SOURCE_ROOT) / "examples" / "sample";
    // The screenshot lets the run end by itself, so a status of 0 can be expected.
    Started run(scratch, "sample", {"--screenshot", (scratch / "sample.png").string(), "--", "file.txt"}, {}, sample);
    EXPECT_EQ(run.Wait(), 0) << run.Err();
    EXPECT_EQ(run.Err().find("message box"), std::string::npos) << run.Err();
}

}  // namespace
