#pragma once
// The state behind one native control window. Each control class keeps one
// object per window in the window's extra bytes: made at WM_NCCREATE, freed
// after WM_NCDESTROY once no message of it is still being handled (a parent
// may destroy the control from inside a notification).

#include "platform/controls/ControlDefs.h"

class CDC;
class CFont;

namespace sarvo::controls {

class NativeControl {
public:
    explicit NativeControl(HWND hwnd) : m_hwnd(hwnd) {}
    virtual ~NativeControl() = default;
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    HWND Handle() const { return m_hwnd; }

    // The window procedure of a control class whose state is T (T(HWND, const CREATESTRUCT&)).
    template <class T>
    static LRESULT Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        NativeControl* c = Of(hwnd);
        if (!c) {
            if (msg != WM_NCCREATE || !lParam)
                return ::DefWindowProc(hwnd, msg, wParam, lParam);
            c = new T(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lParam));
            Bind(hwnd, c);
        }
        return Run(c, msg, wParam, lParam);
    }
    // Bytes of window extra a control class needs.
    static constexpr int kExtraBytes = sizeof(void*);
    // Registers the window class `name` whose state is T.
    template <class T>
    static void RegisterControlClass(LPCSTR name, UINT style, LPCSTR cursor)
    {
        WNDCLASS wc;
        wc.style = style;
        wc.lpfnWndProc = &Procedure<T>;
        wc.cbWndExtra = kExtraBytes;
        wc.hCursor = ::LoadCursor(nullptr, cursor);
        wc.lpszClassName = name;
        ::RegisterClass(&wc);
    }

    // The state of a live control window of the given type, else null.
    template <class T>
    static T* Find(HWND hwnd)
    {
        return dynamic_cast<T*>(Of(hwnd));
    }

protected:
    virtual LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) { return ::DefWindowProc(m_hwnd, msg, wParam, lParam); }

    // True once the window is gone: a handler must stop touching its state.
    bool Dead() const { return m_dead; }
    DWORD Style() const;
    HWND Parent() const;
    UINT Id() const;
    bool Enabled() const;
    bool Focused() const;
    // The font set by WM_SETFONT while it lives, else the GUI font.
    CFont* Font() const;
    // The line height (tmHeight) of Font(); fallback when there is nothing to measure with.
    int FontLineHeight(int fallback) const;
    // WM_COMMAND (id, code) to the parent. False when the control died meanwhile.
    bool NotifyCommand(UINT code);
    // WM_NOTIFY to the parent with hdr filled in; the parent's answer.
    LRESULT NotifyParent(NMHDR& hdr, UINT code);
    // The background brush from the parent's colour request (msg is a
    // WM_CTLCOLOR*); the default colours when there is no parent.
    HBRUSH ColourRequest(UINT msg, CDC& dc);
    // Sends WM_DRAWITEM to the parent; false when there is none to ask.
    bool OwnerDraw(UINT type, UINT action, UINT state, HDC dc, const RECT& item);
    // A timer whose ticks come back as OnTimerTick (never reaching the window's procedure).
    void StartTimer(UINT_PTR id, UINT ms);
    void StopTimer(UINT_PTR id);
    virtual void OnTimerTick(UINT_PTR) {}

    HWND m_hwnd;

private:
    static NativeControl* Of(HWND hwnd);
    static void Bind(HWND hwnd, NativeControl* c);
    static LRESULT Run(NativeControl* c, UINT msg, WPARAM wParam, LPARAM lParam);
    static void TimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD);

    bool m_dead = false;
    int m_depth = 0;
};

}  // namespace sarvo::controls
