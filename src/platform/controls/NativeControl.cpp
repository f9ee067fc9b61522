/*
 * Connects a window to the object that holds its state, and lets that object live until the last
 * call inside it has returned. Of and Bind read and write the object pointer in the window's extra
 * bytes at offset 0; Run passes messages to Proc and TimerProc passes ticks to OnTimerTick, both
 * counting their nesting in m_depth. The other methods query the window or send to its parent, and
 * after such a send the window may be gone, which m_dead records.
 */
#include "platform/controls/NativeControl.h"

#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/GdiDefs.h"

namespace sarvo::controls {

NativeControl* NativeControl::Of(HWND hwnd)
{
    return reinterpret_cast<NativeControl*>(::GetWindowLongPtr(hwnd, 0));
}

void NativeControl::Bind(HWND hwnd, NativeControl* c) { ::SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(c)); }

LRESULT NativeControl::Run(NativeControl* c, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A parent that destroys the control from a notification makes WM_NCDESTROY run at depth 2.
    // The inner call drops to 1 and sets m_dead, and the outer one reaches 0 and deletes, so Proc
    // returns into a live object.
    ++c->m_depth;
    LRESULT r = c->Proc(msg, wParam, lParam);
    --c->m_depth;
    if (msg == WM_NCDESTROY) {
        Bind(c->m_hwnd, nullptr);
        c->m_dead = true;
    }
    if (c->m_dead && c->m_depth == 0)
        delete c;
    return r;
}

DWORD NativeControl::Style() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hwnd, GWL_STYLE)); }

HWND NativeControl::Parent() const
{
    // A popup has an owner, which GetParent would return as if it were the parent.
    return (Style() & WS_CHILD) ? ::GetParent(m_hwnd) : nullptr;
}

UINT NativeControl::Id() const { return static_cast<UINT>(::GetDlgCtrlID(m_hwnd)); }

bool NativeControl::Enabled() const { return ::IsWindowEnabled(m_hwnd) != FALSE; }

bool NativeControl::Focused() const { return ::GetFocus() == m_hwnd; }

CFont* NativeControl::Font() const
{
    auto handle = reinterpret_cast<HFONT>(::DefWindowProc(m_hwnd, WM_GETFONT, 0, 0));
    if (CFont* font = handle ? CFont::FromHandle(handle) : nullptr)
        return font;
    return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

int NativeControl::FontLineHeight(int fallback) const
{
    int line = fallback;
    HDC hdc = ::GetDC(m_hwnd);
    if (CDC* dc = hdc ? CDC::FromHandle(hdc) : nullptr) {
        CFont* old = dc->SelectObject(Font());
        TEXTMETRIC tm;
        if (dc->GetTextMetrics(&tm))
            line = static_cast<int>(tm.tmHeight);
        dc->SelectObject(old);
    }
    if (hdc)
        ::ReleaseDC(m_hwnd, hdc);
    return line;
}

bool NativeControl::NotifyCommand(UINT code)
{
    if (HWND parent = Parent())
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(Id(), code), reinterpret_cast<LPARAM>(m_hwnd));
    // When reached through Run or TimerProc, m_depth is above 0 here, so the object still exists
    // even if the send destroyed the window.
    return !m_dead;
}

LRESULT NativeControl::NotifyParent(NMHDR& hdr, UINT code)
{
    hdr.hwndFrom = m_hwnd;
    hdr.idFrom = Id();
    hdr.code = code;
    HWND parent = Parent();
    return parent ? ::SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)) : 0;
}

HBRUSH NativeControl::ColourRequest(UINT msg, CDC& dc)
{
    auto hdc = reinterpret_cast<WPARAM>(dc.GetSafeHdc());
    auto self = reinterpret_cast<LPARAM>(m_hwnd);
    HWND parent = Parent();
    LRESULT r = parent ? ::SendMessage(parent, msg, hdc, self) : 0;
    // With no parent, or a parent that answers 0, the default handling picks the brush.
    if (!r)
        r = ::DefWindowProc(m_hwnd, msg, hdc, self);
    return reinterpret_cast<HBRUSH>(r);
}

bool NativeControl::OwnerDraw(UINT type, UINT action, UINT state, HDC dc, const RECT& item)
{
    HWND parent = Parent();
    if (!parent)
        return false;
    DRAWITEMSTRUCT dis;
    dis.CtlType = type;
    dis.CtlID = Id();
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = m_hwnd;
    dis.hDC = dc;
    dis.rcItem = item;
    ::SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return true;
}

void NativeControl::TimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    NativeControl* c = Of(hwnd);
    if (!c)
        return;
    ++c->m_depth;
    c->OnTimerTick(id);
    --c->m_depth;
    if (c->m_dead && c->m_depth == 0)
        delete c;
}

void NativeControl::StartTimer(UINT_PTR id, UINT ms) { ::SetTimer(m_hwnd, id, ms, &NativeControl::TimerProc); }

void NativeControl::StopTimer(UINT_PTR id) { ::KillTimer(m_hwnd, id); }

}  // namespace sarvo::controls
