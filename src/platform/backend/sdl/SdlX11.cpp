/*
 * Talks to the X server directly for things done here outside SDL's own calls: window manager
 * moves, raising and mapping, window shapes, the bell, property reads and the pointer position.
 * Each operation on a window first resolves the SDL window to its X display and window id, and
 * gives up with false, or does nothing, when SDL runs on another driver. Requests go out on SDL's
 * own connection, so they keep their order with SDL's requests. Xlib's error handler is
 * process-wide state: one filter is installed for good, and short-lived traps replace it around
 * requests that may fail.
 */
#include "platform/backend/sdl/SdlX11.h"

#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace sarvo::sdl {

namespace {

struct X11Target {
    Display* display = nullptr;
    Window window = 0;
};

// Fills `out` only for a window SDL runs on X11; null, Wayland and virtual drivers give false,
// which callers take as "not available here".
bool Target(SDL_Window* window, X11Target& out)
{
    if (!window)
        return false;
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to learn its layout, so it must be set before the
    // query or the query fails.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    out.display = info.info.x11.display;
    out.window = info.info.x11.window;
    return out.display && out.window;
}

// A BadWindow from a stale check window must not reach Xlib's default
// handler, which ends the process.
bool g_xError = false;
// Xlib ignores the return value; the flag is the only result, read through ErrorTrap::Failed.
int RecordError(Display*, XErrorEvent*)
{
    g_xError = true;
    return 0;
}

int (*g_beforeFilter)(Display*, XErrorEvent*) = nullptr;
// Drops only BadWindow raised by XSendEvent, as happens when the target window is already gone.
// Other errors go on to the handler that was installed before.
int FilterStaleWakeups(Display* d, XErrorEvent* e)
{
    if (e->error_code == BadWindow && e->request_code == X_SendEvent)
        return 0;
    return g_beforeFilter ? g_beforeFilter(d, e) : 0;
}

// Xlib's own handler calls exit(), whose destructors then close SDL windows on
// the dead connection: SDL waits there for an event forever, at full speed.
int EndOnLostDisplay(Display* d)
{
    std::fprintf(stderr, "X connection to %s broken: ending\n", d ? DisplayString(d) : "the display");
    std::_Exit(1);
}

// X errors arrive later than the request that caused them, so each step syncs first. The sync in
// the constructor leaves earlier errors to the old handler; the one in the destructor catches the
// last errors of the trapped requests before the old handler returns. Traps share one flag, so a
// nested trap would clear what the outer one has recorded.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* d) : m_display(d)
    {
        XSync(m_display, False);
        g_xError = false;
        m_previous = XSetErrorHandler(RecordError);
    }
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    bool Failed()
    {
        XSync(m_display, False);
        return g_xError;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// Reads a 32-bit property of `count` or more items; frees with XFree.
struct PropertyData {
    unsigned char* data = nullptr;
    unsigned long items = 0;
    ~PropertyData()
    {
        if (data)
            XFree(data);
    }
};

// Succeeds only with at least one item of the wanted type. The length 4096 counts 32-bit units, so
// a longer list is cut there. Xlib hands format 32 data over as an array of longs, 8 bytes each on
// 64-bit Linux, hence the casts in the callers. `out` must be fresh: an older pointer in it would
// be overwritten, not freed.
bool ReadProperty(Display* d, Window w, Atom property, Atom type, PropertyData& out)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long after = 0;
    int rc = XGetWindowProperty(d, w, property, 0, 4096, False, type, &actualType, &format, &out.items, &after,
                                &out.data);
    return rc == Success && actualType == type && format == 32 && out.data && out.items > 0;
}

Window CheckWindowOf(Display* d, Window w, Atom check)
{
    PropertyData p;
    if (!ReadProperty(d, w, check, XA_WINDOW, p))
        return 0;
    return static_cast<Window>(reinterpret_cast<unsigned long*>(p.data)[0]);
}

}  // namespace

// The static flag matters beyond saving work: a second install would store the filter as its own
// predecessor, and the next unfiltered error would recurse without end.
void SdlX11::DropStaleWakeupErrors()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_beforeFilter = XSetErrorHandler(FilterStaleWakeups);
    XSetIOErrorHandler(EndOnLostDisplay);
}

bool SdlX11::IsX11(SDL_Window* window)
{
    X11Target t;
    return Target(window, t);
}

// True when a live window manager lists _NET_WM_MOVERESIZE as supported. The root property names a
// check window, and that window must name itself; a property left behind by a manager that has
// ended fails this test, since its window is gone or belongs to something else.
bool SdlX11::WindowManagerMoves(SDL_Window* window)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    Display* d = t.display;
    Window root = DefaultRootWindow(d);
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
    Atom moveResize = XInternAtom(d, "_NET_WM_MOVERESIZE", False);

    Window child = CheckWindowOf(d, root, check);
    if (!child)
        return false;
    {
        ErrorTrap trap(d);
        Window self = CheckWindowOf(d, child, check);
        if (trap.Failed() || self != child)
            return false;
    }
    PropertyData list;
    if (!ReadProperty(d, root, supported, XA_ATOM, list))
        return false;
    const auto* atoms = reinterpret_cast<unsigned long*>(list.data);
    for (unsigned long i = 0; i < list.items; ++i)
        if (atoms[i] == moveResize)
            return true;
    return false;
}

// `direction` goes into the message unchanged. True means the request was sent, not that the
// manager acted on it.
bool SdlX11::StartMoveResize(SDL_Window* window, int direction, int rootX, int rootY)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    Display* d = t.display;
    Window root = DefaultRootWindow(d);

    // The manager can only grab the pointer once our (implicit) grab is gone.
    XUngrabPointer(d, CurrentTime);

    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = t.window;
    ev.xclient.message_type = XInternAtom(d, "_NET_WM_MOVERESIZE", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = rootX;
    ev.xclient.data.l[1] = rootY;
    ev.xclient.data.l[2] = direction;
    ev.xclient.data.l[3] = Button1;
    ev.xclient.data.l[4] = 1;  // source: a normal application
    // Sent to the root with the substructure masks, because the window manager listens there.
    if (!XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev))
        return false;

    // The release now goes to the manager; without this SDL would keep
    // button 1 down and drop the next press as a repeat.
    int winX = 0, winY = 0;
    Window childReturn = 0;
    // The release needs window coordinates too: with the window at root (100, 50), a pointer at
    // (130, 70) becomes (30, 20).
    XTranslateCoordinates(d, root, t.window, rootX, rootY, &winX, &winY, &childReturn);
    XEvent up{};
    up.xbutton.type = ButtonRelease;
    up.xbutton.display = d;
    up.xbutton.window = t.window;
    up.xbutton.root = root;
    up.xbutton.time = CurrentTime;
    up.xbutton.x = winX;
    up.xbutton.y = winY;
    up.xbutton.x_root = rootX;
    up.xbutton.y_root = rootY;
    up.xbutton.state = Button1Mask;
    up.xbutton.button = Button1;
    up.xbutton.same_screen = True;
    // With an empty event mask the server delivers to the client that created the window, here
    // SDL's own connection.
    XSendEvent(d, t.window, False, 0, &up);
    XFlush(d);
    return true;
}

bool SdlX11::Raise(SDL_Window* window)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    XRaiseWindow(t.display, t.window);
    XFlush(t.display);
    return true;
}

bool SdlX11::Map(SDL_Window* window)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    XMapRaised(t.display, t.window);
    XFlush(t.display);
    return true;
}

bool SdlX11::Unmap(SDL_Window* window)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    XUnmapWindow(t.display, t.window);
    XFlush(t.display);
    return true;
}

bool SdlX11::NoFocusOnMap(SDL_Window* window)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    // Format 32 data must be passed as a long. A user time of zero asks the manager not to focus
    // the window when it is mapped, so this has to be set before mapping.
    long zero = 0;
    XChangeProperty(t.display, t.window, XInternAtom(t.display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&zero), 1);
    XFlush(t.display);
    return true;
}

bool SdlX11::HasShapes(SDL_Window* window)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    int eventBase = 0, errorBase = 0;
    return XShapeQueryExtension(t.display, &eventBase, &errorBase) == True;
}

// Zero rectangles, or only empty ones, set an empty shape that leaves nothing of the window
// visible; ClearShape is what brings the whole window back.
bool SdlX11::SetShape(SDL_Window* window, const SDL_Rect* rects, int count)
{
    X11Target t;
    if (!Target(window, t) || count < 0 || (count > 0 && !rects) || !HasShapes(window))
        return false;
    static constexpr int kShortMax = std::numeric_limits<short>::max();
    // The protocol carries 16-bit values, so a plain cast would wrap: 40000 would become -25536,
    // while clamping gives 32767.
    auto clampShort = [](int v) { return static_cast<short>(std::clamp(v, -kShortMax, kShortMax)); };
    auto clampExtent = [](int v) { return static_cast<unsigned short>(std::clamp(v, 0, kShortMax)); };
    std::vector<XRectangle> list;
    list.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (rects[i].w > 0 && rects[i].h > 0)
            list.push_back(XRectangle{clampShort(rects[i].x), clampShort(rects[i].y), clampExtent(rects[i].w),
                                      clampExtent(rects[i].h)});
    }
    ErrorTrap trap(t.display);
    XShapeCombineRectangles(t.display, t.window, ShapeBounding, 0, 0, list.data(), static_cast<int>(list.size()),
                            ShapeSet, Unsorted);
    return !trap.Failed();
}

bool SdlX11::ClearShape(SDL_Window* window)
{
    X11Target t;
    if (!Target(window, t) || !HasShapes(window))
        return false;
    ErrorTrap trap(t.display);
    // A mask of None removes the bounding shape.
    XShapeCombineMask(t.display, t.window, ShapeBounding, 0, 0, None, ShapeSet);
    return !trap.Failed();
}

void SdlX11::Bell(SDL_Window* window)
{
    X11Target t;
    if (!Target(window, t))
        return;
    // Zero percent rings at the keyboard's base volume, not silently.
    XBell(t.display, 0);
    XFlush(t.display);
}

// Gives the first item only and leaves `value` alone on failure. On 64-bit, an item of 0xFFFFFFFF
// arrives as the long -1, and the mask turns it back into 4294967295.
bool SdlX11::CardinalProperty(SDL_Window* window, const char* name, unsigned long& value)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    XSync(t.display, False);
    PropertyData p;
    if (!ReadProperty(t.display, t.window, XInternAtom(t.display, name, False), XA_CARDINAL, p))
        return false;
    // 32-bit items come as longs, sign-extended.
    value = reinterpret_cast<unsigned long*>(p.data)[0] & 0xFFFFFFFFul;
    return true;
}

// Coordinates are relative to the root, so they also hold outside our windows. False also when the
// pointer is on another X screen.
bool SdlX11::PointerPosition(SDL_Window* window, int& rootX, int& rootY)
{
    X11Target t;
    if (!Target(window, t))
        return false;
    Window rootReturn = 0, childReturn = 0;
    int winX = 0, winY = 0;
    unsigned int mask = 0;
    return XQueryPointer(t.display, DefaultRootWindow(t.display), &rootReturn, &childReturn, &rootX, &rootY, &winX,
                         &winY, &mask);
}

}  // namespace sarvo::sdl
