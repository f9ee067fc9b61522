#pragma once
// AnimateWindow's reveal: which part of a window a slide or a centre
// expansion shows at a moment, the opacity of a blend, and how the display is
// told while an animation runs. Internal to the platform layer, except the
// switch for tests.

#include "platform/core/WinTypes.h"

namespace sarvo::core {

class Window;

// The part (window coordinates) of a width x height window that an animation
// with these AW_ flags shows once `progress` (0..1) of its time has passed.
// A blend shows the whole window.
RECT AnimationReveal(DWORD flags, int width, int height, double progress);
// The factor (0..255) a blend applies to the window's own opacity at `progress`.
BYTE AnimationAlpha(DWORD flags, double progress);

// Give the display the window's own region and opacity, cut down to the
// reveal while an animation runs (top-level windows with a display window).
void UpdateDisplayShape(Window* w);
void UpdateDisplayOpacity(Window* w);

// The headless display shows the final state at once, so that tests stay
// deterministic; a test of the animation itself turns the animation on.
void SetAnimateOnHeadless(bool animate);

}  // namespace sarvo::core
