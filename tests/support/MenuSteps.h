#pragma once
// Drives an open menu from inside its loop: steps run one per tick of a
// thread timer (the loop keeps dispatching timers); when they are used up the
// menu is ended, so a fault cannot hang a test.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/WinApi.h"

namespace sarvo::test {

inline std::deque<std::function<void()>>& MenuSteps()
{
    static std::deque<std::function<void()>> steps;
    return steps;
}

inline int& MenuTicks()
{
    static int ticks = 0;
    return ticks;
}

inline void MenuStepTick(HWND, UINT, UINT_PTR, DWORD)
{
    ++MenuTicks();
    auto& steps = MenuSteps();
    if (steps.empty()) {
        EndMenu();
        return;
    }
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
}

// A first step for menus that open from a click: it waits (taking its own
// turn again) until a menu loop runs, so that ticks before it do not use up
// the steps.
inline void AwaitMenu()
{
    if (!sarvo::InMenuLoop())
        MenuSteps().push_front(AwaitMenu);
}

// A last step that fails when a menu is still open. The timer may also tick
// after the menu ended (a slow build pumping the queue), which is no fault.
inline std::function<void()> FailIfMenuOpen(std::string what)
{
    return [what] {
        if (sarvo::InMenuLoop())
            ADD_FAILURE() << what;
    };
}

// Runs the steps every 5 ms while it lives.
class MenuStepTimer {
public:
    MenuStepTimer() : m_timer(SetTimer(nullptr, 0, 5, MenuStepTick)) {}
    ~MenuStepTimer() { KillTimer(nullptr, m_timer); }
    MenuStepTimer(const MenuStepTimer&) = delete;
    MenuStepTimer& operator=(const MenuStepTimer&) = delete;

private:
    UINT_PTR m_timer;
};

// The open menu popups, the first opened first.
inline std::vector<HWND> MenuPopups()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND h, LPARAM p) {
            char name[16] = {};
            GetClassName(h, name, sizeof name);
            if (std::string(name) == "#32768")
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    // EnumWindows runs from the top of the z-order: the newest popup first.
    return std::vector<HWND>(found.rbegin(), found.rend());
}

}  // namespace sarvo::test
