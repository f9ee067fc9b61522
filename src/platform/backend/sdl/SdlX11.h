#pragma once
// The few X11 requests SDL has no call for: asking whether a window manager
// that carries out _NET_WM_MOVERESIZE is running, starting such a move or
// size outside SDL's hit testing, raising a window without taking the focus,
// window shapes, and the bell. Every call returns false (or does nothing) when the window is
// not on an X11 display. Xlib's headers stay inside SdlX11.cpp: their macros
// (None, Bool, Status) clash with ordinary C++ names.

struct SDL_Window;
struct SDL_Rect;

namespace sarvo::sdl {

class SdlX11 {
public:
    // True when `window` is shown through X11.
    static bool IsX11(SDL_Window* window);
    // SDL wakes its waiting loop from other threads by sending an event to a
    // shown window; when that window was destroyed just before (a drop-down
    // closing), the send fails with BadWindow, which Xlib's default handler
    // turns into the end of the process. From this call on such a failure is
    // dropped; every other error still reaches the handler there before.
    static void DropStaleWakeupErrors();
    // True when an EWMH window manager runs on the window's screen and
    // announces _NET_WM_MOVERESIZE (checked through _NET_SUPPORTING_WM_CHECK,
    // whose child window must exist and point at itself, so a manager that
    // died and left the property behind does not count).
    static bool WindowManagerMoves(SDL_Window* window);
    // Hands a move (direction 8) or a size from an edge (0..7, _NET_WM_MOVERESIZE
    // numbering) to the window manager, for the press of button 1 at the root
    // position. Also releases the pointer grab and tells SDL that button 1 is up,
    // since the window manager takes the release.
    static bool StartMoveResize(SDL_Window* window, int direction, int rootX, int rootY);
    // Raises the window within the stacking order without activating it.
    static bool Raise(SDL_Window* window);
    // Maps and unmaps the window without SDL, which on a display without a
    // window manager gives every window it shows the keyboard focus.
    static bool Map(SDL_Window* window);
    static bool Unmap(SDL_Window* window);
    // Asks a window manager not to focus the window when it is mapped
    // (_NET_WM_USER_TIME 0).
    static bool NoFocusOnMap(SDL_Window* window);
    // Whether the window's server cuts windows to shapes (XShape).
    static bool HasShapes(SDL_Window* window);
    // Cuts the window (what shows and what takes the pointer) to the union of
    // the rectangles, in window coordinates; none leaves nothing. The server
    // keeps a shape through moves and sizes, and through unmapping.
    static bool SetShape(SDL_Window* window, const SDL_Rect* rects, int count);
    // The whole window again.
    static bool ClearShape(SDL_Window* window);
    static void Bell(SDL_Window* window);
    // The pointer's root position now, asked of the server (SDL's global
    // position can lag behind the events already read).
    static bool PointerPosition(SDL_Window* window, int& rootX, int& rootY);
    // A CARDINAL property of the window as the server has it (tests, tools).
    static bool CardinalProperty(SDL_Window* window, const char* name, unsigned long& value);
};

}  // namespace sarvo::sdl
