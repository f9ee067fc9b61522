/*
 * Keeps a process-wide table of libraries opened with dlopen and hands out table indexes as
 * handles. Loading adds an entry or raises the count of an existing one, symbol and path lookups
 * go through the handle, and freeing the last reference removes the entry and closes the library.
 * One mutex guards the table. Loader messages are kept per thread, apart from the last error, and
 * a later success does not clear them.
 */
#include "platform/sys/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/sys/LastError.h"
#include "platform/sys/Path.h"
#include "platform/sys/Process.h"

namespace {

struct DlCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

struct LoadedModule {
    // Stays a single loader reference however often the library is loaded: after three loads
    // references is 3, and only the third FreeLibrary leads to dlclose.
    std::unique_ptr<void, DlCloser> dl;  // one dlopen reference
    int references = 1;
    std::string path;
};

struct ModuleTable {
    std::mutex mutex;
    std::map<uintptr_t, LoadedModule> modules;
    // Only ever grows, so a library that is freed and loaded again gets a new index (1, then 2)
    // and the old handle stays unknown.
    uintptr_t nextIndex = 1;
};

ModuleTable& Table()
{
    static ModuleTable* table = new ModuleTable;  // outlives every static destructor
    return *table;
}

thread_local std::string t_lastModuleError;

void ReportLoaderError(DWORD code, const char* text)
{
    t_lastModuleError = text ? text : "";
    SetLastError(code);
    if (text)
        std::fprintf(stderr, "sarvo: %s\n", text);
}

// dlopen keeps no error number of its own (errno is not reliable after it),
// so the number comes from the file: the system's error when the file cannot
// be opened, ERROR_MOD_NOT_FOUND when a library it needs is missing, and
// ERROR_BAD_EXE_FORMAT when it is no loadable library.
DWORD LoaderErrorNumber(const std::string& path, const std::string& text)
{
    const bool missing = text.find("No such file") != std::string::npos;
    // A bare name is searched for by the loader, so a stat relative to the current directory would
    // say nothing about it; only the message text can decide here.
    if (path.find('/') == std::string::npos)
        return missing ? static_cast<DWORD>(ENOENT) : static_cast<DWORD>(ERROR_BAD_EXE_FORMAT);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return static_cast<DWORD>(errno);
    if (S_ISDIR(st.st_mode))
        return static_cast<DWORD>(EISDIR);
    if (access(path.c_str(), R_OK) != 0)
        return static_cast<DWORD>(EACCES);
    // The file itself is there and readable by now, so a "No such file" in the message must mean a
    // library it depends on.
    return missing ? static_cast<DWORD>(ERROR_MOD_NOT_FOUND) : static_cast<DWORD>(ERROR_BAD_EXE_FORMAT);
}

// Prefers the path the loader recorded, which for a bare name is where the search found the
// library; the requested path serves when the loader has no name for it.
std::string LoadedPath(void* dl, const std::string& fallback)
{
    link_map* map = nullptr;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0])
        return map->l_name;
    return fallback;
}

}  // namespace

HMODULE LoadLibrary(const char* path) { return LoadLibraryEx(path, nullptr, 0); }

HMODULE LoadLibraryEx(const char* path, HANDLE, DWORD)
{
    if (!path || !*path) {
        t_lastModuleError = "no library path";
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // dlopen already looks beside the library for what it needs (through its
    // run path), so the altered-search flag needs no work of its own.
    const std::string native = sarvo::ToNativePath(path);
    void* dl = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        const char* message = dlerror();
        // Copied at once, because the next dl call on this thread may overwrite or drop the
        // loader's message.
        const std::string text = message ? message : "cannot load " + native;
        ReportLoaderError(LoaderErrorNumber(native, text), text.c_str());
        return nullptr;
    }

    ModuleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (auto& [index, module] : table.modules) {
        // dlopen returns the same pointer for a library that is already open, so this also matches
        // a second load under a different spelling of the path. The caller then gets the existing
        // handle back.
        if (module.dl.get() == dl) {
            dlclose(dl);  // the table's reference keeps it loaded
            ++module.references;
            SetLastError(ERROR_SUCCESS);
            return HandleFromIndex<HMODULE>(index);
        }
    }
    const uintptr_t index = table.nextIndex++;
    LoadedModule& module = table.modules[index];
    module.dl.reset(dl);
    module.path = LoadedPath(dl, native);
    SetLastError(ERROR_SUCCESS);
    return HandleFromIndex<HMODULE>(index);
}

FARPROC GetProcAddress(HMODULE handle, const char* name)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    ModuleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.modules.find(IndexFromHandle(handle));
    if (it == table.modules.end()) {
        t_lastModuleError = "invalid module handle";
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Drops any older pending error, so that the message read after dlsym belongs to this lookup.
    // It can still be null when a symbol exists with a null address; ReportLoaderError then stores
    // an empty text and prints nothing.
    dlerror();
    void* symbol = dlsym(it->second.dl.get(), name);
    if (!symbol) {
        ReportLoaderError(ERROR_PROC_NOT_FOUND, dlerror());
        return nullptr;
    }
    FARPROC proc = nullptr;
    static_assert(sizeof proc == sizeof symbol);
    // Copies the bits instead of casting, since C++ does not guarantee a conversion from an object
    // pointer to a function pointer; the assertion ensures that both have the same size.
    std::memcpy(&proc, &symbol, sizeof proc);
    return proc;
}

BOOL FreeLibrary(HMODULE handle)
{
    ModuleTable& table = Table();
    // Declared outside the locked block because dlclose can run the library's destructors, and one
    // that called back into these functions would block on the non-recursive mutex.
    std::unique_ptr<void, DlCloser> unload;  // closed after the lock is released
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.modules.find(IndexFromHandle(handle));
        if (it == table.modules.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (--it->second.references == 0) {
            unload = std::move(it->second.dl);
            table.modules.erase(it);
        }
    }
    return TRUE;
}

DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size)
{
    const std::string path = sarvo::ModulePath(module);
    if (path.empty()) {
        SetLastError(module ? ERROR_INVALID_HANDLE : ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs room too: a path of 10 characters fits from size 11 on, while size 10
    // gets 9 characters and the terminator and returns 10.
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

namespace sarvo {

std::string ModulePath(HMODULE module)
{
    if (!module)
        return ExecutablePath();
    ModuleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.modules.find(IndexFromHandle(module));
    return it == table.modules.end() ? std::string() : it->second.path;
}

std::string LastModuleError() { return t_lastModuleError; }

}  // namespace sarvo
