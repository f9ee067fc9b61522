#pragma once
// The test interface of the headless backend. Input goes through the real
// pipeline: each call hands events to the backend, which the message loop
// picks up, routes and dispatches; the input calls then run the loop until
// it is idle (Pump), so painting and presenting have happened when they
// return. Coordinates are screen pixels unless a call says otherwise.

#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/gfx/CSurface.h"

namespace sarvo {

class HeadlessBackend;

namespace headless {

// The process's backend when it is the headless one (made on first use), else null.
HeadlessBackend* Backend();
// Makes the headless backend current (replacing any other) and returns it.
HeadlessBackend& Install();

// Runs the calling thread's message loop until nothing is left to do now:
// posted and sent messages, input, painting, presenting and due timers.
void Pump();

// Pointer input. Buttons stay held between Down and Up; modifiers held by
// KeyDown apply.
void MouseMove(int x, int y);
void MouseDown(int x, int y, MouseButton button = MouseButton::Left);
void MouseUp(int x, int y, MouseButton button = MouseButton::Left);
void Click(int x, int y, MouseButton button = MouseButton::Left);
void DoubleClick(int x, int y);
void Wheel(int x, int y, int delta, bool horizontal = false);
// Drags with the left button from one point to another in steps.
void Drag(int fromX, int fromY, int toX, int toY, int steps = 4);
// The pointer leaves every window (for instance to another application).
void MouseLeaveAll();

// Keyboard input to the focused window. KeyPress is down then up. Type
// delivers text as the display's input method does (WM_CHAR per character).
void KeyDown(UINT vk);
void KeyUp(UINT vk);
void KeyPress(UINT vk);
void Type(const std::string& utf8);

// The display's own doings: the user closes, activates or leaves the application.
void RequestClose(HWND top);
void ActivateFromDisplay(HWND top);
void DeactivateApplication();
// Files dropped on top (a top-level window) with the pointer at screen point
// (x, y), as the display reports a drop from another application.
void DropFiles(HWND top, int x, int y, const std::vector<std::string>& paths);

// Clock. With the manual clock time moves only by AdvanceClock, which runs the
// loop as time passes so that timers fire at their moments.
void UseManualClock(bool manual);
void AdvanceClock(uint64_t ms);
uint64_t Now();

// Pixels as presented on the display. x, y are in window coordinates of hwnd
// (a child reads its part of its top-level window). CLR_INVALID outside.
COLORREF Pixel(HWND hwnd, int x, int y);
// The presented picture of a top-level window (a copy).
CSurface Snapshot(HWND top);
bool SavePng(HWND top, const char* path);
// How often a top-level window was presented, and the rectangles of the last time.
int PresentCount(HWND top);
std::vector<RECT> LastDamage(HWND top);

// What the display shows.
bool IsShownOnDisplay(HWND top);
RECT DisplayRect(HWND top);
HWND DisplayWindowAt(int x, int y);
HWND DisplayFocus();
CursorShape DisplayCursor();

// Message boxes are answered from answers in order, then by the default button.
void AnswerMessageBoxes(std::vector<int> answers);

}  // namespace headless
}  // namespace sarvo
