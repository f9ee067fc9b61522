#pragma once
// Temporary directories for tests: TempDir is a fresh directory removed with
// everything in it afterwards; ScratchDir also points the registry at a
// database inside it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sys/Registry.h"

namespace sarvo::test {

class TempDir {
public:
    // Made as sarvo-TAG-XXXXXX in the system's temporary directory, so that
    // test programs running side by side never share one.
    explicit TempDir(const char* tag = "test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string("sarvo-") + tag + "-XXXXXX")).string();
        if (char* made = mkdtemp(pattern.data()))
            m_path = made;
        else
            ADD_FAILURE() << "cannot make a temporary directory from " << pattern;
    }
    ~TempDir()
    {
        if (m_path.empty())
            return;
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the directory could not be made.
    const std::string& path() const { return m_path; }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }

    // Writes the file (making its folders) and returns its path.
    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::string p = Path(name);
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(p).parent_path(), ignored);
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
        std::error_code ignored;
        for (const auto& e : std::filesystem::directory_iterator(m_path, ignored))
            count += e.path().filename().string().rfind(".", 0) == 0 ? 1 : 0;
        return count;
    }

private:
    std::string m_path;
};

class ScratchDir : public TempDir {
public:
    // Set even without a directory, so that the user's own registry is never written.
    explicit ScratchDir(const char* tag = "test") : TempDir(tag)
    {
        if (const char* before = std::getenv("SARVO_REGISTRY")) {
            m_hadRegistry = true;
            m_registryBefore = before;
        }
        setenv("SARVO_REGISTRY", Path("registry.sqlite").c_str(), 1);
    }
    // Gives back the registry of the program's own set-up, if it had one.
    ~ScratchDir()
    {
        sarvo::CloseRegistryDatabases();
        if (m_hadRegistry)
            setenv("SARVO_REGISTRY", m_registryBefore.c_str(), 1);
        else
            unsetenv("SARVO_REGISTRY");
    }

private:
    bool m_hadRegistry = false;
    std::string m_registryBefore;
};

}  // namespace sarvo::test
