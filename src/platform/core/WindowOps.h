#pragma once
// Window operations shared by the window calls, the input state and the
// backend connection. Internal to the platform layer.

#include <vector>

#include "platform/backend/Backend.h"
#include "platform/core/Window.h"

namespace sarvo::core {

// SetWindowPos on a record; fromDisplay: the display already moved it.
bool ApplyWindowPos(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, bool fromDisplay);
// Shows or hides; the same as ShowWindow without the command decoding.
void ApplyShow(Window* w, bool show, bool activate);
// The send of a message on the window's own thread (or carried there).
LRESULT SendTo(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// The current cursor handle made from a shape.
HCURSOR CursorHandle(sarvo::CursorShape shape);
sarvo::CursorShape CursorShapeOf(HCURSOR cursor);
// Minimum and maximum tracking sizes after WM_GETMINMAXINFO.
MINMAXINFO QueryMinMax(Window* w);

}  // namespace sarvo::core

namespace sarvo::core {

// Set by CWnd::CreateEx: the object the next window created on this thread
// attaches to, before it receives its first message.
CWnd*& PendingCreateObject();
// Makes object the window's permanent framework object (CWnd.cpp).
void AttachObject(Window* w, CWnd* object);
// Top-level windows of the thread, in z-order from the top.
std::vector<Window*> TopLevelsOfThread(DWORD threadId);
// The window to activate when w goes away or hides: its owner when it can
// take the activation, else the highest shown top-level window.
Window* NextActivation(Window* w);

}  // namespace sarvo::core
