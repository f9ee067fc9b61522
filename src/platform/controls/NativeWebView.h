#pragma once
// The HTML view class ("SarvoWebView"): shows a local HTML file, a blank page
// or a built-in page, on a white canvas. Nothing is fetched from the network:
// a web address shows a page that names it, and a click on a web link hands
// it to the desktop's opener. Navigating is synchronous: the page is laid out
// when Navigate returns. Scrolls with its window scroll bars (shown as the
// page needs them), the wheel and the keys.

#include <string>

#include "platform/controls/NativeControl.h"
#include "platform/gfx/HtmlPage.h"

#define WC_WEBVIEW "SarvoWebView"

namespace sarvo::controls {

class NativeWebView : public NativeControl {
public:
    NativeWebView(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

    // Pixels one line of scrolling moves (the wheel moves three per notch).
    static constexpr int kLine = 20;

    // Shows address: "" a blank page; a local file (absolute, "file:", or a
    // name under the home directory); anything with another scheme a built-in
    // page. A "#name" part scrolls to that anchor.
    void Navigate(const std::string& address);
    // Shows a local file whose relative addresses are taken under baseDir
    // instead of its own directory.
    void NavigateFile(const std::string& path, const std::string& baseDir);
    // Where relative addresses given to Navigate are taken from.
    void SetHomeDirectory(const std::string& dir) { m_home = dir; }

    const std::string& Address() const { return m_address; }
    const gfx::HtmlPage& Page() const { return m_page; }
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    // Moves the view's top-left corner to page point (x, y), kept inside the page.
    void ScrollTo(int x, int y);

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Show(const std::string& html, const std::string& baseDir, const std::string& fragment);
    void ShowFile(const std::string& path, const std::string& baseDir, const std::string& fragment);
    void Relayout();
    void Paint();
    void UpdateScrollBars();
    void OnScrollBar(bool vertical, int code);
    void OnKey(UINT vk);
    void OnClick(const std::string& href);
    int ClientWidth() const;
    int ClientHeight() const;

    gfx::HtmlPage m_page;
    std::string m_address;
    std::string m_home;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_laidOutWidth = -1;
    bool m_tracking = false;
    bool m_settingBars = false;
};

}  // namespace sarvo::controls
