#pragma once
// The tooltip class: a top-level pop-up that never takes the focus. It keeps
// tools (a rectangle of a window, or a whole window with TTF_IDISHWND) and
// shows a tool's text after the pointer rests on it (the owner relays its
// mouse messages with TTM_RELAYEVENT), at once with TTM_POPUP, or, for a
// tracking tool, where TTM_TRACKPOSITION says while TTM_TRACKACTIVATE has it
// on. With TTS_BALLOON the tip is a balloon whose stem points at the spot.
// A title with a standard icon (TTM_SETTITLE) goes above the text, and
// TTM_SETMAXTIPWIDTH makes the text wrap.

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeToolTip : public NativeControl {
public:
    NativeToolTip(HWND hwnd, const CREATESTRUCT& cs);
    ~NativeToolTip() override;
    static void Register();

    static constexpr UINT kInitialMs = 500;
    static constexpr int kCursorDrop = 20;  // a tip at the pointer shows this far below it

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimerTick(UINT_PTR id) override;

private:
    struct Tool {
        UINT flags = 0;
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        RECT rect{};
        std::string text;
        bool callback = false;
        LPARAM lParam = 0;
    };
    static HWND WindowOf(const Tool& tool);
    int Find(const TOOLINFO* info) const;
    int ToolAt(HWND hwnd, POINT client) const;
    int ToolUnderCursor() const;
    void Fill(const Tool& tool, TOOLINFO* info) const;
    void Store(const TOOLINFO& info, Tool* tool) const;
    std::string TextOf(int index);
    LRESULT NotifyTool(int index, UINT code);

    void Relay(const MSG& msg);
    void Show(int index, bool tracking);
    void Hide();
    // Sizes the tip for the shown text and moves it to its place.
    void Place();
    SIZE Layout(const std::string& text);
    void Forget(int index);

    void Paint();

    std::vector<Tool> m_tools;
    bool m_active = true;
    int m_maxWidth = -1;
    UINT m_delay[4];
    COLORREF m_back;
    COLORREF m_textColour;
    RECT m_margin{};
    std::string m_title;
    UINT_PTR m_icon = TTI_NONE;

    int m_hot = -1;          // the tool the pointer was last relayed over
    int m_suppressed = -1;   // clicked: no tip until the pointer leaves it
    int m_shown = -1;        // the tool whose tip shows
    bool m_shownTracking = false;
    int m_tracked = -1;
    POINT m_trackPos{};
    POINT m_lastPoint{};
    std::string m_text;      // the text shown

    // The shown tip's layout, window coordinates.
    UINT m_format = 0;
    RECT m_body{};
    POINT m_tip{};
    RECT m_textRect{};
    RECT m_titleRect{};
    POINT m_iconAt{};
    std::unique_ptr<CDC> m_measure;
    std::unique_ptr<CFont> m_titleFont;
};

}  // namespace sarvo::controls
