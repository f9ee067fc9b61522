/*
 * Keeps the pane records and pushes them to the native status bar. The vector is the master copy:
 * setters change a record, then call UpdatePanes, which works out the layout again, sends the
 * right edges and hands over the texts. A resize does the same, because the stretch pane depends
 * on the client width. Calls made before the window exists change the records alone, and a later
 * UpdatePanes carries them over.
 */
#include "platform/controls/CStatusBar.h"

#include "platform/controls/NativeStatusBar.h"
#include "platform/sys/SystemMetrics.h"

BOOL CStatusBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::Create(STATUSCLASSNAME, "", style, rect, parent, id);
}

void CStatusBar::SetMinHeight(int height) { SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(height)); }

bool CStatusBar::AddPane(UINT id, int index)
{
    // CommandToIndex returns the first match, so a second pane with the same id could not be found
    // by it.
    if (CommandToIndex(id) >= 0)
        return false;
    // A negative index appends, as does one past the end: with 3 panes, -1 and 9 both become 3.
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_panes.insert(m_panes.begin() + index, Pane{id, SBPS_NORMAL, 0, {}});
    UpdatePanes();
    return true;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const { return Valid(index) ? m_panes[static_cast<size_t>(index)].id : 0; }

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    // The outputs are cleared first, so a bad index yields zeros and not the caller's old values.
    id = 0;
    style = 0;
    width = 0;
    if (!Valid(index))
        return;
    const Pane& p = m_panes[static_cast<size_t>(index)];
    id = p.id;
    style = p.style;
    width = p.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (!Valid(index))
        return;
    Pane& p = m_panes[static_cast<size_t>(index)];
    p.id = id;
    p.style = style;
    p.width = width;
    UpdatePanes();
}

UINT CStatusBar::GetPaneStyle(int index) const { return Valid(index) ? m_panes[static_cast<size_t>(index)].style : 0; }

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (!Valid(index))
        return;
    m_panes[static_cast<size_t>(index)].style = style;
    UpdatePanes();
}

int CStatusBar::GetPaneWidth(int index) const { return Valid(index) ? m_panes[static_cast<size_t>(index)].width : 0; }

void CStatusBar::SetPaneWidth(int index, int width)
{
    if (!Valid(index))
        return;
    m_panes[static_cast<size_t>(index)].width = width;
    UpdatePanes();
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text)
{
    if (!Valid(index))
        return FALSE;
    m_panes[static_cast<size_t>(index)].text = text;
    UpdatePanes();
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    return Valid(index) ? m_panes[static_cast<size_t>(index)].text : std::string();
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    // The native bar answers, so the rectangle follows the edges last sent by UpdatePanes.
    if (Valid(index) && m_hWnd)
        SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

void CStatusBar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    UpdatePanes();
}

void CStatusBar::UpdatePanes()
{
    // Past this point there is at least one pane, which the gap count below relies on.
    if (!m_hWnd || !::IsWindow(m_hWnd) || m_panes.empty())
        return;
    const int frame = 2 * GetSystemMetrics(SM_CXEDGE);
    CRect client;
    GetClientRect(&client);
    int used = 0;
    for (const Pane& p : m_panes)
        used += p.width + frame;
    used += sarvo::controls::NativeStatusBar::kGap * (static_cast<int>(m_panes.size()) - 1);
    // Negative when the panes need more than the client width; no pane is shrunk then, and the
    // last ones run past the right edge.
    const int spare = client.Width() - used;
    bool stretched = false;
    std::vector<int> rights;
    int x = 0;
    for (const Pane& p : m_panes) {
        int w = p.width + frame;
        // With a client width of 300, a frame of 4, a gap of 2 and panes of 100 and 50, used is
        // 104 + 54 + 2 = 160 and spare is 140. If the first pane stretches it becomes 244 wide,
        // and the edges are 244 and 300.
        if (!stretched && (p.style & SBPS_STRETCH)) {
            stretched = true;
            if (spare > 0)
                w += spare;
        }
        rights.push_back(x + w);
        x += w + sarvo::controls::NativeStatusBar::kGap;
    }
    SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    // Two border bits of the style go along with the text; the stretch bit has already done its
    // work in the layout above.
    if (auto* native = sarvo::controls::NativeControl::Find<sarvo::controls::NativeStatusBar>(m_hWnd))
        for (size_t i = 0; i < m_panes.size(); ++i)
            native->SetText(static_cast<int>(i), m_panes[i].text, m_panes[i].style & (SBT_NOBORDERS | SBT_POPOUT));
}
