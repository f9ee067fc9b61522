#pragma once
// Runs a piece of a test in a forked child and hands back what it printed.
// Unprivileged children show what permission bits do, which a test running
// as root never sees: they become the user "nobody" first.

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace sarvo::test {

struct ChildResult {
    bool exited = false;  // ended by exit with status 0
    std::string output;   // what the body returned
    std::string errors;   // its standard error
    std::string skipped;  // why it could not run, or empty
};

struct ChildOptions {
    bool unprivileged = false;  // drop to "nobody" first (when root)
    std::string reachable;      // a path the body must be able to read, checked first
    bool exitNormally = false;  // end with exit(), running the exit handlers
};

namespace detail {

// Reads both pipes to their ends together, so a talkative child never blocks.
inline void DrainBoth(int outFd, int errFd, std::string* out, std::string* err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {out, err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace detail

// body runs in the child; the text it returns comes back through a pipe.
inline ChildResult RunInChild(const std::function<std::string()>& body, const ChildOptions& options = {})
{
    ChildResult result;
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        result.skipped = "no pipe";
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        result.skipped = "no fork";
        return result;
    }
    if (child == 0) {
        close(out[0]);
        close(err[0]);
        dup2(err[1], 2);
        close(err[1]);
        std::string text;
        int status = 0;
        if (options.unprivileged && geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
                text = "cannot become an unprivileged user";
                status = 2;
            }
        }
        if (status == 0 && !options.reachable.empty() && access(options.reachable.c_str(), R_OK) != 0) {
            text = options.reachable + " cannot be read by an unprivileged user";
            status = 2;
        }
        if (status == 0)
            text = body();
        (void)!write(out[1], text.data(), text.size());
        close(out[1]);
        if (options.exitNormally && status == 0)
            std::exit(0);
        _exit(status);
    }
    close(out[1]);
    close(err[1]);
    detail::DrainBoth(out[0], err[0], &result.output, &result.errors);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        result.skipped = result.output;
        return result;
    }
    result.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace sarvo::test
