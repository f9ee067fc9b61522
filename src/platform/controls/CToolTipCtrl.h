#pragma once
// The framework's tooltip: a CWnd over the tooltip class. Tools are named
// by the window that holds them and an id; with id 0 the whole window is the
// tool. The owner relays its mouse messages (RelayEvent) so that the tip
// knows where the pointer rests.

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CToolTipCtrl : public CWnd {
public:
    CToolTipCtrl() = default;

    // A tooltip owned by parent's top-level window; style adds TTS_ bits (TTS_BALLOON, ...).
    BOOL Create(CWnd* parent, DWORD style = 0);

    void Activate(BOOL activate);
    // rect in wnd's client coordinates; null with id 0 makes the whole window the tool.
    BOOL AddTool(CWnd* wnd, LPCTSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
    void SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect);
    BOOL GetToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR id = 0) const;
    void SetToolInfo(LPTOOLINFO info);
    int GetToolCount() const;
    void RelayEvent(LPMSG msg);

    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const;
    // icon: TTI_NONE, TTI_INFO, TTI_WARNING or TTI_ERROR.
    BOOL SetTitle(UINT icon, LPCTSTR title);
    void SetDelayTime(UINT delay);
    void SetDelayTime(DWORD duration, int time);
    int GetDelayTime(DWORD duration) const;
    void SetTipBkColor(COLORREF colour);
    void SetTipTextColor(COLORREF colour);
    COLORREF GetTipBkColor() const;
    COLORREF GetTipTextColor() const;

    void Pop();
    void Popup();
    void Update();
    // Tracking tools (TTF_TRACK): shown at a screen point while activated.
    void TrackActivate(BOOL activate, CWnd* wnd, UINT_PTR id = 0);
    void TrackPosition(int x, int y);

private:
    static TOOLINFO Info(CWnd* wnd, UINT_PTR id);
};
