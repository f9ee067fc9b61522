#pragma once
// Small windows for the window-system tests: a probe that records the
// messages it gets and paints its client area in one colour, and a fixture
// that gives every test a fresh headless display and destroys what it made.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"

#include "../../support/TopWindows.h"

namespace hl = sarvo::headless;

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every probe appends here, so tests can check the order across windows.
inline std::vector<Received>& Journal()
{
    static std::vector<Received> j;
    return j;
}

inline int CountOf(HWND hwnd, UINT msg)
{
    int n = 0;
    for (auto& r : Journal())
        if (r.hwnd == hwnd && r.msg == msg)
            ++n;
    return n;
}

inline const Received* LastOf(HWND hwnd, UINT msg)
{
    for (auto it = Journal().rbegin(); it != Journal().rend(); ++it)
        if (it->hwnd == hwnd && it->msg == msg)
            return &*it;
    return nullptr;
}

class Probe : public CWnd {
public:
    COLORREF fill = RGB(255, 255, 255);
    int hitCode = HTCLIENT;         // answer of WM_NCHITTEST inside the client area
    UINT dlgCode = 0;               // answer of WM_GETDLGCODE
    std::vector<RECT> paints;       // rcPaint of each WM_PAINT
    // Runs before the default handling; return true to answer with *result.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> hook;

    // A child (WS_CHILD | WS_VISIBLE | extra) or a top-level pop-up when parent is null.
    bool Make(CWnd* parent, RECT r, DWORD extraStyle = 0, DWORD exStyle = 0, UINT id = 0)
    {
        DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE | extraStyle;
        return CreateEx(exStyle, ClassName(), "probe", style, r, parent, id) != FALSE;
    }

    static LPCTSTR ClassName()
    {
        static LPCTSTR name = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
        return name;
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        Journal().push_back(Received{m_hWnd, msg, wParam, lParam});
        LRESULT result = 0;
        if (hook && hook(msg, wParam, lParam, &result))
            return result;
        switch (msg) {
        case WM_NCHITTEST: {
            LRESULT code = CWnd::WindowProc(msg, wParam, lParam);
            return code == HTCLIENT ? hitCode : code;
        }
        case WM_GETDLGCODE:
            return dlgCode;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = ::BeginPaint(m_hWnd, &ps);
            paints.push_back(ps.rcPaint);
            if (CDC* dc = CDC::FromHandle(hdc)) {
                CRect r;
                GetClientRect(&r);
                dc->FillSolidRect(&r, fill);
            }
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
        }
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hl::Install();
        hl::UseManualClock(false);
        Journal().clear();
    }
    void TearDown() override
    {
        sarvo::test::DestroyTopLevelWindows();
        hl::Pump();
        hl::UseManualClock(false);
        Journal().clear();
    }
    // Screen point of a client point of a window.
    static POINT At(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(hwnd, &p);
        return p;
    }
    static void ClickAt(HWND hwnd, int x, int y)
    {
        POINT p = At(hwnd, x, y);
        hl::Click(p.x, p.y);
    }
};
