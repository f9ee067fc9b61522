/*
 * Keeps a table of backend factories by name and the one current backend, both guarded by a single
 * mutex. The first GetBackend call picks a name from the environment, runs its factory and falls
 * back to headless; later calls return the same object until SetBackend swaps it. Installing a
 * backend also connects the screen metrics to it.
 */
#include "platform/backend/Backend.h"

#include "platform/sys/SystemMetrics.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace sarvo {

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, BackendFactory> factories;
    std::unique_ptr<Backend> current;
};

Registry& registry()
{
    // Built on first call, so factories registered by static objects in other source files find it
    // ready whatever the initialisation order.
    static Registry r;
    return r;
}

std::unique_ptr<Backend> make(Registry& r, const std::string& name)
{
    auto it = r.factories.find(name);
    if (it == r.factories.end())
        return nullptr;
    // Runs with the registry lock held: a factory that calls GetBackend, HasBackend or
    // RegisterBackendFactory would deadlock.
    return it->second();
}

// The system metrics read the screen from whichever backend is current.
void connectScreenInfo()
{
    SetScreenInfoProvider([] {
        ScreenInfo info;
        // Checked first because GetBackend would create a backend just to answer a metrics query.
        if (!HasBackend())
            return info;
        Backend& b = GetBackend();
        SIZE s = b.ScreenSize();
        info.width = s.cx;
        info.height = s.cy;
        info.workArea = b.WorkArea();
        return info;
    });
}

bool displayPresent()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

void RegisterBackendFactory(const std::string& name, BackendFactory factory)
{
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.factories[name] = std::move(factory);
}

Backend& GetBackend()
{
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    if (r.current)
        return *r.current;
    const char* env = std::getenv("SARVO_BACKEND");
    // An empty SARVO_BACKEND counts as unset. With DISPLAY=:0 and no override this gives "sdl"; if
    // that yields null, headless takes over silently, as only an explicit choice earns the
    // message.
    std::string wanted = env && *env ? env : (displayPresent() ? "sdl" : "headless");
    if (wanted != "headless") {
        r.current = make(r, wanted);
        if (!r.current && env && *env)
            std::fprintf(stderr, "sarvo: backend \"%s\" is not available; using headless\n", env);
    }
    if (!r.current)
        r.current = make(r, "headless");
    if (!r.current) {
        std::fprintf(stderr, "sarvo: no backend registered\n");
        std::abort();
    }
    connectScreenInfo();
    return *r.current;
}

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend)
{
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // Passing null leaves no current backend, so the next GetBackend chooses afresh.
    std::swap(r.current, backend);
    if (r.current)
        connectScreenInfo();
    return backend;
}

bool HasBackend()
{
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.current != nullptr;
}

}  // namespace sarvo
