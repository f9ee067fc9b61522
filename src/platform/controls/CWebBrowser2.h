#pragma once
// The framework's HTML browser control: a CWnd over the HTML view class
// (NativeWebView), created hidden with the window name "WEBBROWSER".

#include <string>

#include "platform/core/CWnd.h"

namespace sarvo::controls {
class NativeWebView;
}

class CWebBrowser2 : public CWnd {
public:
    static constexpr UINT kId = 10010;
    static constexpr DWORD kStyle = WS_CHILD;  // shown by the owner once placed

    CWebBrowser2() = default;

    // Creates the view as a child of parent over rect.
    BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Shows address (see NativeWebView::Navigate); laid out when this returns.
    void Navigate2(const std::string& address);
    // Shows a local file whose relative addresses are taken under baseDir.
    void NavigateFile(const std::string& path, const std::string& baseDir);
    // Where relative addresses given to Navigate2 are taken from.
    void SetHomeDirectory(const std::string& dir);

    // The view's state while the window lives, else null.
    sarvo::controls::NativeWebView* View() const;
};
