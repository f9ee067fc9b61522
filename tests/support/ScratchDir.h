#pragma once
// A fresh temporary directory per test, removed afterwards, with the registry
// pointed at a database inside it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sys/Registry.h"

namespace sarvo::test {

class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sarvo-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_path = made;
        setenv("SARVO_REGISTRY", Path("registry.sqlite").c_str(), 1);
    }
    ~ScratchDir()
    {
        sarvo::CloseRegistryDatabases();
        unsetenv("SARVO_REGISTRY");
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }

    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::string p = Path(name);
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names in the directory that were left behind by an atomic replace.
    int TempFileCount() const
    {
        int count = 0;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            count += e.path().filename().string().rfind(".", 0) == 0 ? 1 : 0;
        return count;
    }

private:
    std::string m_path;
};

}  // namespace sarvo::test
