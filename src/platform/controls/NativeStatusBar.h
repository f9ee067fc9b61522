#pragma once
// The status bar class: parts laid side by side, each from the previous
// one's right edge plus a 2 px gap to its own right edge, 2 px below the
// top down to the bottom. It draws each part's frame (sunken; raised for
// pop-out; none without borders), its text and, with SBARS_SIZEGRIP, a grip
// at the lower right, over a background it asks its window to erase.

#include <string>
#include <vector>

#include "platform/controls/NativeControl.h"

namespace sarvo::controls {

class NativeStatusBar : public NativeControl {
public:
    NativeStatusBar(HWND hwnd, const CREATESTRUCT& cs);
    static void Register();

    static constexpr int kGap = 2;
    static constexpr int kTop = 2;

    // The text and type (SBT_*) of a part; false when there is no such part.
    // Set directly, never by message: the text's address is no number a script may send.
    bool SetText(int part, const std::string& text, UINT type);
    int MinHeight() const { return m_minHeight; }

protected:
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Part {
        int right = -1;
        UINT type = 0;
        std::string text;
    };
    RECT PartRect(size_t i) const;
    void Paint();

    std::vector<Part> m_parts;
    int m_minHeight = 0;
};

}  // namespace sarvo::controls
