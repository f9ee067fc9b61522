/*
 * Lets the first process that claims a name receive files from later ones of the same user.
 * ClaimInstance takes a file lock in a private directory, and the holder then listens on a socket
 * beside it from a thread of its own. A later process, told that the name is taken, can call
 * SendToInstance, which connects, sends one length-prefixed message and waits for a one-byte
 * answer. The listening thread turns the file name into a global atom and posts it with the
 * parameter to the claiming thread. The lock, not the socket, decides who holds the name.
 */
#include "platform/sys/InstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/WinApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/sys/Atoms.h"

namespace sarvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr char kMagic[4] = {'S', 'R', 'V', 'I'};
// Four magic bytes and an eight-byte parameter make 12; the file name fills the rest of the body.
constexpr size_t kHeader = sizeof kMagic + 8;
constexpr auto kReadTime = std::chrono::seconds(2);
constexpr size_t kShortName = 64;

// Owns one descriptor and closes it on destruction. Moving empties the source, so a descriptor is
// closed once; after Release the caller must close it.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { Reset(); }
    Fd(Fd&& other) noexcept : m_fd(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_fd = other.Release();
        }
        return *this;
    }
    int Get() const { return m_fd; }
    int Release()
    {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

void Log(const std::string& name, const std::string& what)
{
    std::fprintf(stderr, "sarvo: instance \"%s\": %s\n", name.c_str(), what.c_str());
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A socket's address in dir; a path too long for the address goes through the
// directory's descriptor instead.
bool SocketAddress(int dirFd, const std::string& dir, const std::string& file, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::string path = dir + "/" + file;
    // ">=" keeps room for the terminating zero, which the memset above supplies. The second form
    // only works while dirFd stays open, so callers keep it until bind or connect is done.
    if (path.size() >= sizeof address.sun_path)
        path = "/proc/self/fd/" + std::to_string(dirFd) + "/" + file;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Compares the user id the kernel recorded for the other end of the socket with our own effective
// one.
bool PeerIsUs(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// Waits for fd until the deadline; false when it passed.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // The time left is worked out anew on each round, so interrupted polls do not extend the
        // wait. Less than a whole millisecond counts as passed.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// Reads (or writes) exactly size bytes before the deadline.
bool Transfer(int fd, char* data, size_t size, bool writing, Clock::time_point deadline)
{
    while (size > 0) {
        if (!WaitFor(fd, writing ? POLLOUT : POLLIN, deadline))
            return false;
        // MSG_NOSIGNAL turns a vanished reader into an error return instead of a SIGPIPE that
        // would end the process. A recv of 0 means the peer closed early, which fails the
        // transfer.
        ssize_t n = writing ? ::send(fd, data, size, MSG_NOSIGNAL) : ::recv(fd, data, size, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, char* data, size_t size, Clock::time_point deadline)
{
    return Transfer(fd, data, size, false, deadline);
}

bool WriteAll(int fd, const char* data, size_t size, Clock::time_point deadline)
{
    return Transfer(fd, const_cast<char*>(data), size, true, deadline);
}

// Least significant byte first, matching EncodeInstanceMessage. The last byte is widened before
// the shift, as an int could not hold a set top bit.
uint32_t ReadLength(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// One claimed name: the lock, the listening socket and the thread reading it.
class Instance {
public:
    Instance(std::string name, Fd dir, Fd lock) : m_name(std::move(name)), m_dir(std::move(dir)), m_lock(std::move(lock))
    {
    }

    // One byte in the pipe wakes the thread out of its endless poll. It must be joined before the
    // members go, since it uses the descriptors and the name; a hand-over in progress is finished
    // first. Without a started thread there is nothing to stop.
    ~Instance()
    {
        if (m_thread.joinable()) {
            char stop = 1;
            [[maybe_unused]] ssize_t n = ::write(m_wakeWrite.Get(), &stop, 1);
            m_thread.join();
        }
    }

    bool Listen(const std::string& dir, UINT message, DWORD thread)
    {
        std::string file = InstanceFileName(m_name) + ".sock";
        sockaddr_un address;
        if (!SocketAddress(m_dir.Get(), dir, file, address)) {
            Log(m_name, "the channel's path is too long");
            return false;
        }
        // A socket left by a holder that died; ours to remove while we hold the lock.
        ::unlinkat(m_dir.Get(), file.c_str(), 0);
        m_socket = Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!m_socket || ::bind(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_socket.Get(), 16) != 0) {
            Log(m_name, Errno("the channel cannot listen"));
            return false;
        }
        int wake[2];
        if (::pipe2(wake, O_CLOEXEC) != 0) {
            Log(m_name, Errno("no pipe for the channel"));
            return false;
        }
        m_wakeRead = Fd(wake[0]);
        m_wakeWrite = Fd(wake[1]);
        // The thread keeps a plain pointer to this object, so the object must not move; the map
        // therefore holds it through a unique_ptr. The thread starts last, when all descriptors
        // are in place.
        m_thread = std::thread([this, message, thread] { Serve(message, thread); });
        return true;
    }

private:
    void Serve(UINT message, DWORD thread)
    {
        for (;;) {
            pollfd fds[2] = {{m_socket.Get(), POLLIN, 0}, {m_wakeRead.Get(), POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                Log(m_name, Errno("the channel stopped"));
                return;
            }
            // The stop signal is looked at before the socket, so waiting connections cannot delay
            // the end.
            if (fds[1].revents)
                return;
            if (!(fds[0].revents & POLLIN))
                continue;
            Fd peer(::accept4(m_socket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (peer)
                Receive(peer.Get(), message, thread);
        }
    }

    void Receive(int peer, UINT message, DWORD thread)
    {
        if (!PeerIsUs(peer)) {
            Log(m_name, "a hand-over from another user was dropped");
            return;
        }
        // One deadline covers the length, the body and the answer. Hand-overs are served one at a
        // time, so a silent sender holds up the others for about two seconds at most.
        auto deadline = Clock::now() + kReadTime;
        unsigned char length[4];
        if (!ReadAll(peer, reinterpret_cast<char*>(length), sizeof length, deadline)) {
            Log(m_name, "a hand-over was cut short and dropped");
            return;
        }
        uint32_t size = ReadLength(length);
        // Checked before the body is allocated, because the length comes from the other process.
        if (size > kMaxInstanceMessage) {
            Log(m_name, "a hand-over of " + std::to_string(size) + " bytes (more than 64 KiB) was dropped");
            return;
        }
        std::string body(size, '\0');
        if (!ReadAll(peer, body.data(), size, deadline)) {
            Log(m_name, "a hand-over was cut short and dropped");
            return;
        }
        // The size test comes first so that the magic is compared only in a body long enough to
        // hold it. A zero byte in the file name is refused because the name is passed on as a C
        // string and would end there.
        if (size < kHeader || std::memcmp(body.data(), kMagic, sizeof kMagic) != 0 ||
            body.find('\0', kHeader) != std::string::npos) {
            Log(m_name, "a garbled hand-over was dropped");
            return;
        }
        uint64_t param = 0;
        // Starts at the most significant byte, which was sent last: the bytes 02 01 and six zeros
        // give 1, then 1 * 256 + 2 = 258.
        for (int i = 7; i >= 0; --i)
            param = param << 8 | static_cast<unsigned char>(body[sizeof kMagic + i]);
        std::string file = body.substr(kHeader);
        // An empty name is valid and posts atom 0, so a hand-over can carry the parameter alone.
        ATOM atom = file.empty() ? 0 : GlobalAddAtom(file.c_str());
        if (!file.empty() && !atom) {
            Log(m_name, "no atom left for a handed-over file; dropped");
            return;
        }
        // On success the atom's count goes along with the message, for the receiver to release.
        // Only when posting fails is it given back here.
        if (!::PostThreadMessage(thread, message, atom, static_cast<LPARAM>(param))) {
            if (atom)
                GlobalDeleteAtom(atom);
            Log(m_name, "the interface thread is gone; a hand-over was dropped");
            return;
        }
        // Sent only after the message is posted, so the sender's success means that it reached the
        // queue.
        char taken = 1;
        WriteAll(peer, &taken, 1, deadline);
    }

    std::string m_name;
    // Members are destroyed in reverse order, so the socket closes before the lock is given up and
    // the next holder cannot meet a listener of ours.
    Fd m_dir, m_lock, m_socket, m_wakeRead, m_wakeWrite;
    std::thread m_thread;
};

class Instances {
public:
    static Instances& Get()
    {
        static Instances instances;
        return instances;
    }
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Instance>> held;
};

Fd OpenInstanceDirectory(const std::string& name, std::string& dir)
{
    dir = InstanceDirectoryPath();
    std::string error;
    Fd fd(OpenPrivateDirectory(dir, error));
    if (!fd)
        Log(name, "no instance directory: " + error);
    return fd;
}

}  // namespace

std::string InstanceDirectoryPath()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        struct stat st {};
        // The directory must be ours and closed to group and others: mode 0700 passes, 0755 leaves
        // 055 and falls back to the path under /tmp.
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && !(st.st_mode & 077))
            return std::string(runtime) + "/sarvo";
    }
    return "/tmp/sarvo-" + std::to_string(::geteuid());
}

// Makes the directory if needed and returns an open descriptor that the caller must close, or -1
// with the reason in error. A directory that already exists has to pass the same checks as a new
// one.
int OpenPrivateDirectory(const std::string& dir, std::string& error)
{
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = Errno((dir + " cannot be made").c_str());
        return -1;
    }
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        // lstat may overwrite errno, so the value from open is saved. The link is tested first
        // because O_DIRECTORY can report a link as merely not a directory.
        int openError = errno;
        struct stat link {};
        if (::lstat(dir.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            error = dir + " is a symbolic link";
        else if ((errno = openError) == ENOTDIR)
            error = dir + " is not a directory";
        else
            error = Errno(dir.c_str());
        return -1;
    }
    struct stat st {};
    // Examines the opened descriptor, not the path, so the checks hold for the very directory that
    // is used afterwards, even if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &st) != 0) {
        error = Errno(dir.c_str());
        return -1;
    }
    if (st.st_uid != ::geteuid()) {
        error = dir + " belongs to another user (" + std::to_string(st.st_uid) + ")";
        return -1;
    }
    if (st.st_mode & 077) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", st.st_mode & 07777);
        error = dir + " is open to group or others (mode " + mode + ")";
        return -1;
    }
    return fd.Release();
}

// Plain characters stay and other bytes become '%' and two hex digits, so "a/b" gives "a%2Fb" and
// no slash reaches the path. Since '%' itself is encoded, different short names stay different.
std::string InstanceFileName(std::string_view name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    std::vector<size_t> cuts;  // where a whole byte's text starts
    for (unsigned char c : name) {
        cuts.push_back(out.size());
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() <= kShortName)
        return out;
    // Cuts at the last byte boundary within 64 characters, so no "%XX" is split. For 22 slashes,
    // 66 characters encoded, the cut falls at 63, and the 17-character tail makes 80. The hash
    // runs over the whole original name, telling apart long names with the same beginning.
    size_t cut = 0;
    for (size_t at : cuts)
        if (at <= kShortName)
            cut = at;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a: the same in every build
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    char tail[18];
    std::snprintf(tail, sizeof tail, "-%016llx", static_cast<unsigned long long>(hash));
    return out.substr(0, cut) + tail;
}

InstanceClaim ClaimInstance(const std::string& name, UINT message, DWORD thread)
{
    std::string file = InstanceFileName(name);
    if (file.empty()) {
        Log(name, "an instance needs a name");
        return InstanceClaim::Unavailable;
    }
    // The listener posts into these: made first, they outlive it at exit.
    GlobalAtomText(0);
    core::WindowSystem& windows = core::WindowSystem::Get();
    if (thread == core::WindowSystem::CurrentThreadId())
        windows.CurrentQueue();
    Instances& all = Instances::Get();
    std::lock_guard guard(all.mutex);
    // Needed before the lock is tried: a second open of the lock file in this process would
    // conflict with our own flock and look like another holder. The first claim's message and
    // thread stay in force.
    if (all.held.count(file))
        return InstanceClaim::Ours;
    std::string dir;
    Fd dirFd = OpenInstanceDirectory(name, dir);
    if (!dirFd)
        return InstanceClaim::Unavailable;
    std::string lockName = file + ".lock";
    Fd lock(::openat(dirFd.Get(), lockName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!lock) {
        Log(name, Errno((dir + "/" + lockName).c_str()));
        return InstanceClaim::Unavailable;
    }
    // The lock belongs to the open descriptor, so the kernel drops it when the holder dies and a
    // leftover lock file blocks nobody. LOCK_NB makes a held lock return at once instead of
    // waiting.
    while (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            return InstanceClaim::Taken;
        Log(name, Errno((dir + "/" + lockName).c_str()));
        return InstanceClaim::Unavailable;
    }
    auto instance = std::make_unique<Instance>(name, std::move(dirFd), std::move(lock));
    instance->Listen(dir, message, thread);
    // Without a channel the name stays taken: a second start then runs on its own.
    all.held.emplace(file, std::move(instance));
    return InstanceClaim::Ours;
}

std::string EncodeInstanceMessage(const std::string& file, LPARAM param)
{
    // The length counts the body without its own four bytes: for "a.txt" it is 12 + 5 = 17, and 21
    // bytes are sent.
    size_t size = kHeader + file.size();
    std::string out;
    out.reserve(4 + size);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((size >> (8 * i)) & 0xFF);
    out.append(kMagic, sizeof kMagic);
    auto value = static_cast<uint64_t>(param);
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    out += file;
    return out;
}

bool SendToInstance(const std::string& name, const std::string& file, LPARAM param)
{
    std::string body = EncodeInstanceMessage(file, param);
    if (body.size() - 4 > kMaxInstanceMessage || file.find('\0') != std::string::npos) {
        Log(name, "a hand-over longer than 64 KiB cannot be sent");
        return false;
    }
    std::string dir;
    Fd dirFd = OpenInstanceDirectory(name, dir);
    if (!dirFd)
        return false;
    sockaddr_un address;
    if (!SocketAddress(dirFd.Get(), dir, InstanceFileName(name) + ".sock", address))
        return false;
    // The holder may have taken the lock and not be listening yet.
    auto giveUp = Clock::now() + std::chrono::seconds(2);
    Fd fd;
    for (;;) {
        // Each attempt gets a fresh socket, since the state of one whose connect failed is
        // unspecified. Attempts are 100 ms apart and stop after about two seconds.
        fd = Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!fd)
            return false;
        if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            break;
        if (Clock::now() >= giveUp) {
            Log(name, Errno("the running instance cannot be reached"));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!PeerIsUs(fd.Get())) {
        Log(name, "the channel belongs to another user");
        return false;
    }
    // The time for the transfer starts only now, so waiting for the connection does not use it up.
    auto deadline = Clock::now() + kReadTime;
    char taken = 0;
    if (!WriteAll(fd.Get(), body.data(), body.size(), deadline) || !ReadAll(fd.Get(), &taken, 1, deadline) ||
        taken != 1) {
        Log(name, "the running instance did not take the hand-over");
        return false;
    }
    return true;
}

}  // namespace sarvo
