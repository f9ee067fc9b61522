#pragma once
// Registered window classes, by name (compared without case).

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/core/WinStructs.h"

namespace sarvo::core {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HINSTANCE instance = nullptr;
};

class WindowClassTable {
public:
    static WindowClassTable& Get();

    // False when the name is taken or the record is incomplete.
    bool Register(const WNDCLASS& wc);
    bool Unregister(const std::string& name);
    std::shared_ptr<const WindowClass> Find(const std::string& name) const;
    // A class name for these parameters, registered on first use with the
    // default window procedure (the framework's generated classes).
    const char* RegisterGenerated(UINT style, HCURSOR cursor, HBRUSH background, HICON icon);

private:
    WindowClassTable();
    static std::string Key(const std::string& name);

    mutable std::mutex m_lock;
    std::unordered_map<std::string, std::shared_ptr<const WindowClass>> m_classes;
    std::unordered_map<std::string, std::unique_ptr<std::string>> m_generatedNames;
};

}  // namespace sarvo::core
