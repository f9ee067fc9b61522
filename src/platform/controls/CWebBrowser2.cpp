/*
 * Creates an HTML view window and forwards navigation to the native object found through its
 * handle. That object is looked up on each call and not stored here, so no pointer can outlive the
 * window.
 */
#include "platform/controls/CWebBrowser2.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/NativeWebView.h"

using sarvo::controls::NativeControl;
using sarvo::controls::NativeWebView;

BOOL CWebBrowser2::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::CreateEx(0, WC_WEBVIEW, windowName, style, rect, parent, id);
}

NativeWebView* CWebBrowser2::View() const { return NativeControl::Find<NativeWebView>(GetSafeHwnd()); }

// Without a view the address is dropped, not queued, so Create must come first.
void CWebBrowser2::Navigate2(const std::string& address)
{
    if (NativeWebView* view = View())
        view->Navigate(address);
}

void CWebBrowser2::NavigateFile(const std::string& path, const std::string& baseDir)
{
    if (NativeWebView* view = View())
        view->NavigateFile(path, baseDir);
}

void CWebBrowser2::SetHomeDirectory(const std::string& dir)
{
    if (NativeWebView* view = View())
        view->SetHomeDirectory(dir);
}
