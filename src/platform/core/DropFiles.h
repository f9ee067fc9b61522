#pragma once
// The drops WM_DROPFILES hands out (platform/core/WinDrop.h). Internal to
// the platform layer.

#include <string>
#include <vector>

#include "platform/core/WinDrop.h"

namespace sarvo::core {

// A drop for a window: the paths in order and the point in its client coordinates.
HDROP MakeDrop(HWND target, std::vector<std::string> paths, POINT client, bool inClient);
// Frees the drops made for a window that is going away.
void ForgetDrops(HWND target);

}  // namespace sarvo::core
