#pragma once
// Puts a fake xdg-open first on PATH for a test's time: it writes its
// argument count and each argument on a line of its own to a record file.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

class FakeOpener {
public:
    explicit FakeOpener(const std::string& scratch) : dir(scratch + "/fake-bin"), record(scratch + "/opened.txt")
    {
        std::filesystem::create_directories(dir);
        std::filesystem::remove(record);
        const std::string script = dir + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
                              << record << ".part\"\nmv \"" << record << ".part\" \"" << record << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        ::setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
        ::unsetenv("BROWSER");
    }
    ~FakeOpener() { ::setenv("PATH", oldPath.c_str(), 1); }

    // What the opener recorded, waiting for it to run; "" when it never did.
    std::string Recorded(int waitMs = 5000) const
    {
        for (int waited = 0; waited < waitMs && !std::filesystem::exists(record); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const std::string dir;
    const std::string record;

private:
    std::string oldPath;
};
