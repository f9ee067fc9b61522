#pragma once
// The process's top-level windows, and the sweep that closes them between
// tests so that no window of one test sees the input of the next.

#include <vector>

#include "platform/core/WinApi.h"

namespace sarvo::test {

inline std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> tops;
    ::EnumWindows(
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tops));
    return tops;
}

// Destroys every top-level window (owned ones may already be gone with their
// owner: destroying those does nothing) and lets go of the mouse capture.
inline void DestroyTopLevelWindows()
{
    for (HWND h : TopLevelWindows())
        ::DestroyWindow(h);
    ::ReleaseCapture();
}

}  // namespace sarvo::test
