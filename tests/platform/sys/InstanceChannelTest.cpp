/*
 * Tests how one running instance claims a name and how a later one hands its file over to it. A
 * claim turns the name into a file name, opens a directory private to the user, and places a lock
 * file and a socket there. A sender connects to that socket, and the holder's thread gets a posted
 * message whose wParam is an atom with the text. The tests run from the naming and directory rules
 * up to the full hand-over, then to the cases that must be refused. Those that make a claim
 * redirect XDG_RUNTIME_DIR first, so that they do not meet a real instance.
 */
#include "platform/sys/InstanceChannel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/WinApi.h"
#include "platform/sys/Atoms.h"

#include "../../support/ChildProcess.h"
#include "../../support/ScratchDir.h"

namespace fs = std::filesystem;
using sarvo::test::TempDir;

namespace {

// Points XDG_RUNTIME_DIR at a fresh temporary directory for as long as the object lives, then
// restores the earlier state. The variable belongs to the whole process, so the object must be
// made before the first call that looks up the instance directory.
class RuntimeDir {
public:
    RuntimeDir()
    {
        // A runtime directory open to the group or others is passed over in favour of the one
        // under /tmp, so the mode is set to owner only.
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::replace);
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        saved = before ? before : "";
        // Unset and set-but-empty both leave `saved` empty; this flag lets the destructor tell
        // them apart.
        hadOne = before != nullptr;
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    }
    ~RuntimeDir()
    {
        if (hadOne)
            setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    std::string Instances() const { return dir.path() + "/sarvo"; }
    // Members are built before the constructor body runs and destroyed after the destructor body
    // ends, so the directory exists for the whole time the variable names it.
    TempDir dir{"rt"};
    std::string saved;
    bool hadOne = false;
};

}  // namespace

TEST(InstanceChannelTest, NamesBecomeFileNamesInsideTheDirectory)
{
    const std::string hash64 = sarvo::InstanceFileName(std::string(100, 'x')).substr(65);
    // Bytes outside the plain set become a percent sign and two hex digits, so '/' (0x2F) turns
    // into "%2F" and no name can add a path level. Dots stay as they are; the ".lock" or ".sock"
    // added later makes an ordinary file name even of "..".
    struct Case {
        std::string name, file;
    } cases[] = {
        {"Sarvo.App-1_x", "Sarvo.App-1_x"},
        {"a/b", "a%2Fb"},
        {"..", ".."},
        {"../../etc/x", "..%2F..%2Fetc%2Fx"},
        {"a b\\c", "a%20b%5Cc"},
        {"\xC3\xA4", "%C3%A4"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sarvo::InstanceFileName(c.name), c.file) << c.name;

    std::string longName(100, 'x');
    std::string file = sarvo::InstanceFileName(longName);
    // A long name keeps 64 characters, then gets a dash and 16 more derived from the name, 81 in
    // all.
    ASSERT_EQ(file.size(), 64u + 1 + 16);
    EXPECT_EQ(file.substr(0, 65), std::string(64, 'x') + "-");
    EXPECT_NE(sarvo::InstanceFileName(longName + "y"), file) << "names differing after the cut stay apart";
    // An escape that would straddle the cut is left out whole.
    std::string straddling = sarvo::InstanceFileName(std::string(63, 'x') + "/" + std::string(40, 'y'));
    // The 63 x's and "%2F" would make 66 characters, beyond the cut at 64. With the escape
    // dropped, the kept part has 63 characters and the dash already stands at index 63.
    EXPECT_EQ(straddling.substr(0, 64), std::string(63, 'x') + "-");
}

TEST(InstanceChannelTest, RefusesDirectoriesOthersCouldReach)
{
    TempDir dir{"private"};
    const std::string base = dir.path();
    std::string error;

    // Success returns an open descriptor that the caller must close; a refusal returns -1 and puts
    // the reason into `error`.
    int made = sarvo::OpenPrivateDirectory(base + "/new", error);
    ASSERT_GE(made, 0) << error;
    close(made);
    struct stat st {};
    ASSERT_EQ(stat((base + "/new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    mkdir((base + "/group").c_str(), 0700);
    // mkdir filters its mode through the umask but chmod does not, so the modes quoted in the
    // expected reasons are exact.
    chmod((base + "/group").c_str(), 0750);
    mkdir((base + "/others").c_str(), 0700);
    chmod((base + "/others").c_str(), 0701);
    symlink((base + "/new").c_str(), (base + "/link").c_str());
    sarvo::test::ScratchDir files;
    files.Write("plain", "");
    struct Case {
        std::string path, reason;
    } cases[] = {
        {base + "/group", "open to group or others (mode 0750)"},
        {base + "/others", "open to group or others (mode 0701)"},
        {base + "/link", "is a symbolic link"},
        {files.Path("plain"), "is not a directory"},
        {base + "/missing/deeper", "cannot be made"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_EQ(sarvo::OpenPrivateDirectory(c.path, error), -1) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    if (geteuid() == 0) {  // only root can give a directory away
        mkdir((base + "/theirs").c_str(), 0700);
        // The mode is private here, which leaves the owner as the only ground for refusal.
        ASSERT_EQ(chown((base + "/theirs").c_str(), 65534, 65534), 0);
        EXPECT_EQ(sarvo::OpenPrivateDirectory(base + "/theirs", error), -1);
        EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    }
}

TEST(InstanceChannelTest, RuntimeDirectoryIsUsedOnlyWhenItIsPrivate)
{
    RuntimeDir runtime;
    const std::string fallback = "/tmp/sarvo-" + std::to_string(geteuid());
    EXPECT_EQ(sarvo::InstanceDirectoryPath(), runtime.Instances());
    chmod(runtime.dir.path().c_str(), 0750);
    EXPECT_EQ(sarvo::InstanceDirectoryPath(), fallback);
    chmod(runtime.dir.path().c_str(), 0700);
    // The directory itself is private again at this point; it is the relative path that leads to
    // the fallback.
    setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    EXPECT_EQ(sarvo::InstanceDirectoryPath(), fallback);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(sarvo::InstanceDirectoryPath(), fallback);
}

TEST(InstanceChannelTest, HolderReceivesTheHandOverAsAThreadMessage)
{
    RuntimeDir runtime;
    // The slashes need escaping and the 99 characters exceed the cut, so the claim and the send
    // must both derive the same shortened file name.
    const std::string name = "../claim/" + std::string(90, 'n');
    UINT message = RegisterWindowMessage("instance-channel-test");
    ASSERT_EQ(sarvo::ClaimInstance(name, message, GetCurrentMessageThreadId()), sarvo::InstanceClaim::Ours);
    // Claiming again from the process that already holds the name succeeds instead of reporting
    // another holder.
    EXPECT_EQ(sarvo::ClaimInstance(name, message, GetCurrentMessageThreadId()), sarvo::InstanceClaim::Ours);

    const std::string stem = sarvo::InstanceFileName(name);
    struct stat st {};
    ASSERT_EQ(lstat((runtime.Instances() + "/" + stem + ".lock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(lstat((runtime.Instances() + "/" + stem + ".sock").c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    int entries = 0;
    for (const auto& e : fs::directory_iterator(runtime.dir.path()))
        entries += e.path().filename() == "sarvo" ? 0 : 1;
    EXPECT_EQ(entries, 0) << "nothing lands outside the instance directory";

    const std::string file = "/" + std::string(4000, 'f');
    // This process is both sender and holder, so the text still makes the full trip through the
    // socket.
    ASSERT_TRUE(sarvo::SendToInstance(name, file, 42));
    MSG msg{};
    bool got = false;
    // The message is posted independently of this thread, so it may arrive late. The loop polls up
    // to 200 times with 5 ms between tries, about one second in all.
    for (int i = 0; i < 200 && !got; ++i) {
        got = PeekMessage(&msg, nullptr, message, message, PM_REMOVE);
        if (!got)
            usleep(5000);
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(msg.lParam, 42);
    EXPECT_EQ(sarvo::GlobalAtomText(static_cast<ATOM>(msg.wParam)), file);
    // The receiver owns the atom's reference and has to delete it once the text is read, or the
    // entry stays in the table.
    GlobalDeleteAtom(static_cast<ATOM>(msg.wParam));
}

TEST(InstanceChannelTest, RefusedDirectoryLeavesTheInstanceOnItsOwn)
{
    RuntimeDir runtime;
    // A link stands where the instance directory should be, so the claim must refuse it rather
    // than follow it into /tmp.
    symlink("/tmp", runtime.Instances().c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(sarvo::ClaimInstance("refused", 0xC123, GetCurrentMessageThreadId()), sarvo::InstanceClaim::Unavailable);
    EXPECT_FALSE(sarvo::SendToInstance("refused", "", 0));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("instance \"refused\": no instance directory: " + runtime.Instances() + " is a symbolic link"),
              std::string::npos)
        << log;
}

TEST(InstanceChannelTest, HandOversFromAnotherUserAreDropped)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can run a peer as another user";
    RuntimeDir runtime;
    UINT message = RegisterWindowMessage("instance-peer-test");
    ASSERT_EQ(sarvo::ClaimInstance("peer", message, GetCurrentMessageThreadId()), sarvo::InstanceClaim::Ours);
    // Opened up after the claim, as a careless setup might: the peer check still holds.
    const std::string socket = runtime.Instances() + "/peer.sock";
    // Search permission on both directories lets the other user reach the socket by its path. It
    // can only be granted after the claim, because the claim refuses a directory with this mode.
    for (const std::string& dir : {runtime.dir.path(), runtime.Instances()})
        chmod(dir.c_str(), 0711);
    chmod(socket.c_str(), 0777);
    // The message is well formed, so its content gives no reason to drop it; only the sender's
    // identity does.
    const std::string body = sarvo::EncodeInstanceMessage("/from/nobody", 0);

    testing::internal::CaptureStderr();
    sarvo::test::ChildResult child = sarvo::test::RunInChild(
        [&] {
            int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The structure starts zeroed and the copy stops one byte short, so the path stays
            // null-terminated.
            std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                return std::string("no connection");
            // The listener may hang up before reading: no SIGPIPE for that.
            (void)!send(fd, body.data(), body.size(), MSG_NOSIGNAL);
            // An accepted hand-over is answered with one byte. A connection closed without an
            // answer makes read return 0, which counts as dropped.
            char answer = 0;
            return std::string(read(fd, &answer, 1) == 1 ? "acknowledged" : "dropped");
        },
        {.unprivileged = true});
    // The listener logs before it closes the connection the child read to its end.
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(child.skipped.empty()) << child.skipped;
    EXPECT_EQ(child.output, "dropped") << child.errors;
    EXPECT_NE(log.find("instance \"peer\": a hand-over from another user was dropped"), std::string::npos) << log;
    MSG msg{};
    // A dropped hand-over must leave neither a message in the queue nor an atom in the table.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, message, message, PM_REMOVE));
    EXPECT_EQ(GlobalFindAtom("/from/nobody"), 0);
}
