#include "controls/ZyWebPage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <mutex>
#include <set>

#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"
#include "platform/sys/WebAddress.h"

namespace {

// Far beyond any template; only memory bounds it in practice.
constexpr size_t kMaxTemplateBytes = size_t(1) << 40;

// Page files of live web windows of this process: a second window with a
// template does not empty the first one's page.
std::mutex g_heldLock;
std::set<std::string> g_held;

bool Hold(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_heldLock);
    return g_held.insert(path).second;
}

void Release(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_heldLock);
    g_held.erase(path);
}

std::string PrivateDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st{};
    if (runtime && runtime[0] == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
        return runtime;
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && tmp[0] == '/' && ::stat(tmp, &st) == 0 && S_ISDIR(st.st_mode))
        return tmp;
    return "/tmp";
}

// A new file only this user can read, made exclusively (never an existing one).
int CreatePrivate(std::string* path)
{
    std::string name = sarvo::JoinPath(PrivateDirectory(), "sarvo-page-XXXXXX.html");
    const int fd = ::mkostemps(name.data(), 5, O_CLOEXEC);
    if (fd >= 0)
        *path = name;
    return fd;
}

}  // namespace

ZyWebPage::~ZyWebPage() { Remove(); }

void ZyWebPage::Remove()
{
    if (m_path.empty())
        return;
    ::unlink(m_path.c_str());
    Release(m_path);
    m_path.clear();
}

bool ZyWebPage::Make(const std::string& appDir, const std::string& templatePath, const ValueMap& map)
{
    Remove();
    // temp.html beside the application, created or emptied, but never through
    // a symbolic link placed there.
    const std::string shared = sarvo::JoinPath(appDir, "temp.html");
    int fd = -1;
    if (Hold(shared)) {
        fd = ::open(shared.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            m_path = shared;
        else
            Release(shared);
    }
    if (fd < 0) {
        fd = CreatePrivate(&m_path);
        if (fd < 0) {
            std::fprintf(stderr, "sarvo: no page file for the web window (%s: %s)\n", shared.c_str(),
                         std::strerror(errno));
            return false;
        }
        Hold(m_path);
    }
    FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        Remove();
        return false;
    }

    // Only a regular file is read: a pipe or a device named as the template would never end.
    const std::optional<std::string> text = sarvo::ReadRegularFile(templatePath, kMaxTemplateBytes);
    std::string_view rest = text ? std::string_view(*text) : std::string_view();
    std::string line;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        line.assign(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Replace(line, map);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    }
    if (std::fclose(out) != 0)
        std::fprintf(stderr, "sarvo: the web window's page \"%s\" was not written whole\n", m_path.c_str());
    return true;
}

void ZyWebPage::Replace(std::string& line, const ValueMap& map)
{
    for (const auto& [key, replacement] : map) {
        if (key.empty())
            continue;
        size_t at = line.find(key);
        if (at == std::string::npos)
            continue;
        // One pass builds the new line, so long lines with many hits stay linear.
        std::string out;
        out.reserve(line.size() + replacement.size());
        size_t from = 0;
        while (at != std::string::npos) {
            out.append(line, from, at - from);
            out += replacement;
            from = at + key.size();
            at = line.find(key, from);
        }
        out.append(line, from, std::string::npos);
        line.swap(out);
    }
}

std::string ZyWebPage::LinkReplacement(const std::string& value)
{
    const std::string v = sarvo::HtmlEscape(value);
    return "<a href=\"http://" + v + "\"> " + v + " </a>";
}
