#pragma once
// The framework's status bar: a CWnd over the status bar class keeping pane
// records (command id, style, width, text). Panes run left to right from
// x = 0, 2 px apart; each takes its width plus room for its frame
// (2 x SM_CXEDGE); the first pane with SBPS_STRETCH takes what is left of
// the client width. The bar starts with no panes.

#include <string>
#include <vector>

#include "platform/controls/ControlDefs.h"
#include "platform/core/CWnd.h"

class CStatusBar : public CWnd {
public:
    CStatusBar() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetMinHeight(int height);

    // Adds a pane with command id at index (clamped to the end); false when one has that id.
    bool AddPane(UINT id, int index);
    // The index of the pane with command id, -1 when there is none.
    int CommandToIndex(UINT id) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int index) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    int GetPaneWidth(int index) const;
    void SetPaneWidth(int index, int width);
    BOOL SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;
    // The pane's rectangle in client coordinates (frame included); empty without the pane.
    void GetItemRect(int index, LPRECT rect) const;

protected:
    void OnSize(UINT type, int cx, int cy) override;
    // Tells the native bar the panes' right edges and texts.
    void UpdatePanes();

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        std::string text;
    };
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }
    std::vector<Pane> m_panes;
};
