/*
 * Holds the process's one table of window classes, keyed by name with ASCII letters lowered.
 * Register copies a caller's record into a shared WindowClass, and Find hands out shared
 * ownership, so a class already found outlives its removal by Unregister. RegisterGenerated
 * derives a name from its parameters and goes through Register. One non-recursive mutex guards
 * both maps, so no method here may call another locking one while holding it.
 */
#include "platform/core/WindowClassTable.h"

#include <cstdio>

#include "platform/core/WinApi.h"

namespace sarvo::core {

WindowClassTable& WindowClassTable::Get()
{
    static WindowClassTable table;
    return table;
}

WindowClassTable::WindowClassTable()
{
    // The framework's default classes: plain windows with the default procedure.
    WNDCLASS wc;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    for (const char* name : {"AfxWnd", "AfxWnd70", "AfxControlBar70", "AfxFrameOrView70"}) {
        wc.lpszClassName = name;
        Register(wc);
    }
}

std::string WindowClassTable::Key(const std::string& name)
{
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool WindowClassTable::Register(const WNDCLASS& wc)
{
    if (!wc.lpszClassName || !*wc.lpszClassName || !wc.lpfnWndProc || wc.cbWndExtra < 0)
        return false;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->wndExtra = wc.cbWndExtra;
    cls->icon = wc.hIcon;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    cls->instance = wc.hInstance;
    std::lock_guard<std::mutex> guard(m_lock);
    // An existing entry is left untouched: after "AfxWnd", registering "AFXWND" returns false.
    return m_classes.emplace(Key(cls->name), std::move(cls)).second;
}

bool WindowClassTable::Unregister(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_classes.erase(Key(name)) > 0;
}

std::shared_ptr<const WindowClass> WindowClassTable::Find(const std::string& name) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_classes.find(Key(name));
    return it == m_classes.end() ? nullptr : it->second;
}

const char* WindowClassTable::RegisterGenerated(UINT style, HCURSOR cursor, HBRUSH background, HICON icon)
{
    char name[96];
    // Equal parameters give the same name, so repeated calls share one class. With 64-bit sizes
    // the longest result is 63 characters, which fits the buffer.
    std::snprintf(name, sizeof name, "Afx:%x:%zx:%zx:%zx", style, IndexFromHandle(cursor),
                  IndexFromHandle(background), IndexFromHandle(icon));
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_generatedNames.find(name);
        if (it != m_generatedNames.end())
            return it->second->c_str();
    }
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    // The lock was released above because Register takes it itself. If another thread registered
    // the same name in between, its entry stays.
    Register(wc);
    std::lock_guard<std::mutex> guard(m_lock);
    // Looked up again since another thread may have filled the slot; keeping its string keeps
    // pointers already returned valid.
    auto& slot = m_generatedNames[name];
    if (!slot)
        slot = std::make_unique<std::string>(name);
    return slot->c_str();
}

}  // namespace sarvo::core
