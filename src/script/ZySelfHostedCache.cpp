/*
 * Creates the engine's context, loading its built-in code from a cache file when possible and
 * compiling it otherwise. NewContext derives a key from the engine library, builds the file path
 * from it and lets Read validate the stored copy. If no copy is usable, the engine compiles the
 * code and hands it to Write for the next start. The key, path and loaded bytes live in one static
 * Cache, because the engine's callbacks take no argument to carry them.
 */
#include "script/ZySelfHostedCache.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/AtomicFile.h"
#include "script/ZyJsapi.h"

#include <js/BuildId.h>

namespace {

constexpr char kMagic[8] = {'S', 'R', 'V', 'S', 'H', 'C', '0', '1'};
// 8 bytes of magic and three 8-byte numbers make 32; the code starts right after them.
constexpr size_t kHeader = sizeof kMagic + 3 * sizeof(uint64_t);  // magic, key, length, checksum

// Each byte is xored in before the multiplication, so the order of bytes matters as well as their
// values.
uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Names the engine library file this process runs: a copy made by another
// build of it never matches.
uint64_t EngineKey()
{
    Dl_info info{};
    struct stat st {};
    if (!dladdr(reinterpret_cast<void*>(&JS_NewContext), &info) || !info.dli_fname || stat(info.dli_fname, &st) != 0)
        return 0;
    // Path, device, inode, size, modification time and version all enter the key, so replacing or
    // updating the library changes it and the old copy is no longer looked up.
    std::string id = std::string(info.dli_fname) + '|' + std::to_string(st.st_dev) + '|' + std::to_string(st.st_ino) +
                     '|' + std::to_string(st.st_size) + '|' + std::to_string(st.st_mtim.tv_sec) + '.' +
                     std::to_string(st.st_mtim.tv_nsec) + '|' + JS_GetImplementationVersion();
    return Fnv1a(id.data(), id.size());
}

// Only absolute paths are accepted, since a relative one would depend on the working directory. An
// empty result turns caching off.
std::string CacheDir()
{
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/sarvo";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.cache/sarvo";
    return {};
}

struct Cache {
    std::string path;
    uint64_t key = 0;
    // The decoded copy must stay until the engine shuts down: never freed.
    std::vector<uint8_t>* held = nullptr;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// The engine stamps encoded code with the embedding's build id and refuses
// code stamped with another.
bool BuildId(JS::BuildIdCharVector* id)
{
    // 16 hex digits and a terminator; only the digits are appended to the id.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(TheCache().key));
    return id->append(text, 16);
}

void PutU64(std::string& out, uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

uint64_t GetU64(const std::vector<uint8_t>& in, size_t at)
{
    uint64_t v;
    // Copying the bytes avoids a misaligned read, as the offset in the buffer need not suit a
    // uint64_t.
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}

// The stored code when the file is whole and made for this engine library.
bool Read(const Cache& c, std::vector<uint8_t>& out)
{
    std::ifstream f(c.path, std::ios::binary);
    if (!f)
        return false;
    std::vector<uint8_t> all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (all.size() <= kHeader || std::memcmp(all.data(), kMagic, sizeof kMagic) != 0)
        return false;
    const uint64_t key = GetU64(all, sizeof kMagic), length = GetU64(all, sizeof kMagic + 8),
                   sum = GetU64(all, sizeof kMagic + 16);
    // The length is compared before the checksum is computed, so the hash never runs past the end
    // of the buffer.
    if (key != c.key || length != all.size() - kHeader || sum != Fnv1a(all.data() + kHeader, length))
        return false;
    out.assign(all.begin() + static_cast<std::ptrdiff_t>(kHeader), all.end());
    return true;
}

// Returns true even when nothing is stored, so a cache problem does not fail the engine's start.
bool Write(JSContext*, JS::SelfHostedCache code)
{
    const Cache& c = TheCache();
    if (c.path.empty() || code.empty())
        return true;
    std::string dir = c.path.substr(0, c.path.rfind('/'));
    // Creates the parent first, because mkdir makes one level only: for ~/.cache/sarvo that is
    // ~/.cache and then sarvo. Existing folders just make the calls fail, which is ignored.
    mkdir(dir.substr(0, dir.rfind('/')).c_str(), 0700);
    mkdir(dir.c_str(), 0700);
    std::string content(kMagic, sizeof kMagic);
    PutU64(content, c.key);
    PutU64(content, code.size());
    PutU64(content, Fnv1a(code.data(), code.size()));
    content.append(reinterpret_cast<const char*>(code.data()), code.size());
    // Not being able to keep a copy only makes the next start slower.
    sarvo::ReplaceFileAtomically(c.path, content);
    return true;
}

}  // namespace

JSContext* ZySelfHostedCache::NewContext(uint32_t heapLimitBytes)
{
    Cache& c = TheCache();
    // The key must be set before the engine asks BuildId for it, both when decoding and when
    // encoding. A key of 0 means the library could not be identified, which leaves the path empty.
    c.key = EngineKey();
    JS::SetProcessBuildIdOp(BuildId);
    const std::string dir = c.key ? CacheDir() : std::string();
    if (!dir.empty()) {
        char name[40];
        std::snprintf(name, sizeof name, "/selfhosted-%016llx.bin", static_cast<unsigned long long>(c.key));
        c.path = dir + name;
        auto code = std::make_unique<std::vector<uint8_t>>();
        if (Read(c, *code))
            c.held = code.release();
    }
    if (c.held) {
        if (JSContext* cx = JS_NewContext(heapLimitBytes)) {
            if (JS::InitSelfHostedCode(cx, JS::SelfHostedCache(c.held->data(), c.held->size())))
                return cx;
            // A context whose decoding failed is discarded, and the code below starts over with a
            // fresh one that compiles.
            JS_DestroyContext(cx);
        }
    }
    JSContext* cx = JS_NewContext(heapLimitBytes);
    if (!cx)
        return nullptr;
    // With no cache path there is no writer either, so the engine is not asked to hand over its
    // code.
    if (!JS::InitSelfHostedCode(cx, nullptr, c.path.empty() ? nullptr : Write)) {
        JS_DestroyContext(cx);
        return nullptr;
    }
    return cx;
}
