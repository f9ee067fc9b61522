#pragma once
// The combo box's native part: a plain child window that does all of a combo
// box's work itself (field, drop button, drop-down list); no native combo box.
// It answers the standard CB_ requests and tells its parent CBN_ codes in
// WM_COMMAND, as a platform combo box would.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "controls/CChildWnd.h"
#include "controls/CReadOnlyEdit.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gfx/ScopedGdiObject.h"
#include "window/CxImage.h"

class CAutoFont;
class CDC;
class CDropWnd;

class CAdvComboBox : public CChildWnd {
public:
    // The platform's combo box styles, kept so that a script's style test
    // keeps its meaning.
    static constexpr DWORD kDropDown = CBS_DROPDOWN;          // editable field
    static constexpr DWORD kDropDownList = CBS_DROPDOWNLIST;  // choice only

    // Private messages.
    static constexpr UINT kChooseMessage = WM_USER + 1;    // wParam: the row chosen
    static constexpr UINT kCloseMessage = WM_USER + 2;
    static constexpr UINT kToggleMessage = WM_USER + 101;
    static constexpr UINT kChangedMessage = WM_USER + 102;  // posted; wParam: the index
    static constexpr UINT_PTR kHoverTimer = 1;
    static constexpr UINT kHoverPeriod = 50;
    static constexpr int kFieldId = 108;
    // Rows the drop-down shows at most, and the rows of room below it needs to open downward.
    static constexpr int kDropRows = 9;
    static constexpr int kRoomRows = 7;

    struct Item {
        std::string text;    // as shown, after language lookup
        std::string source;  // as given: looked up again when the language changes
        std::string data;
        bool disabled = false;
        bool checked = false;
    };

    // Colours, each from a colour property of the same name.
    struct Colors {
        COLORREF borderColor;
        COLORREF borderDisabled;
        COLORREF backgroundEnabled;
        COLORREF backgroundSelected;
        COLORREF textEnabled;
        COLORREF textDisabled;
        COLORREF listNormal;
        COLORREF listSelected;
        COLORREF listSelectedDisabled;
        COLORREF listBackground;
        COLORREF listTextEnabled;
        COLORREF listTextDisabled;
        COLORREF listTextHilight;
    };

    enum ButtonState { ButtonNormal = 1, ButtonHover = 2, ButtonPressed = 4, ButtonDisabled = 8 };
    // The four skin pictures of the drop-down's scroll bar.
    enum ScrollPicture { ScrollUp, ScrollDown, ScrollTrack, ScrollBackground, kScrollPictures };

    CAdvComboBox();
    ~CAdvComboBox() override;

    // Items. text is shown through Translate; the new item's index.
    int AddItem(const std::string& text, int at = -1);
    bool DeleteItem(int index);
    void ClearItems();
    // Selects index and shows its text; -1 clears the selection and the field
    // text. False (nothing changes) for another index outside the items.
    bool SetSelection(int index);
    int ItemCount() const { return static_cast<int>(items.size()); }
    // The shown text of an item, "" outside the items.
    std::string ItemText(int index) const;
    // What the field shows: in the editable form what is typed there.
    std::string FieldText() const;
    void SetFieldText(const std::string& text);
    // Looks every item's text up again; the selection stays and its new text is shown.
    void RetranslateItems();

    bool Editable() const { return m_hWnd && (GetStyle() & 3) == CBS_DROPDOWN; }
    bool IsDropped() const { return dropped; }
    CDropWnd* DropDown() const { return m_drop.get(); }
    CEdit* Field() const { return m_field.get(); }
    // The drop button and text rectangles of the face (client coordinates).
    CRect ButtonRect() const;
    CRect TextRect() const;
    // The height of a drop-down row, from the font.
    int RowHeight();
    // The widest item text in the font; kept until the items or the font change.
    int WidestText();
    // Where the drop-down goes on the screen for n items, and whether it
    // needs its scroll bar. Empty with no items.
    CRect DropRect(bool& scrollBar);

    // The keys of the field and the list: true when used.
    bool HandleKey(UINT vk, bool alt);
    void Toggle();
    // After the colours changed: the editable field takes them and repaints.
    void ColoursChanged();

    std::vector<Item> items;
    int selection = -1;
    std::string fieldText;
    bool flat = false;  // the 3-D look unless the style token "flat" is given
    int buttonState = ButtonNormal;
    bool hot = false;
    bool hoverTimer = false;
    bool dropped = false;
    int wheelAccumulator = 0;
    bool border = true;
    int leftMargin = 0;
    int topMargin = 0;
    std::unique_ptr<CAutoFont> font;  // made when the window is created
    Colors colors;
    CxImage buttonImage;      // four bands: hover, normal, pressed, disabled
    CxImage backgroundImage;  // the face
    CxImage gripImage;        // handed to the drop-down, not shown
    CxImage scrollImages[kScrollPictures];

protected:
    // The text an item shows for the text it was given (language keys).
    virtual std::string Translate(const std::string& text) { return text; }
    // Where the face's background comes from (the parent's back buffer); null paints white.
    virtual CDC* BackgroundSource(POINT&) { return nullptr; }
    // A choice by the user, as it was when made. May destroy the control.
    virtual void OnUserChange(int, const std::string&, const std::string&) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnSysKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnEnable(BOOL enable) override;
    UINT OnGetDlgCode() override;
    // The editable field's colours: the face's.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

private:
    struct Change {
        int index;
        std::string field;
        std::string item;
    };

    void Open();
    // Closes the drop-down; without a choice the parent hears CBN_SELENDCANCEL first.
    // False when the control died meanwhile.
    bool Close(bool chosen);
    void Choose(int row);
    // The nearest enabled item above (-1) or below (+1) the selection; posts the change.
    void Step(int direction);
    void PostChange(int index);
    // WM_COMMAND to the parent. False when the control died meanwhile.
    bool Notify(UINT code);
    void ShowFieldText();
    void PlaceField();
    void Paint(CDC& dc, const CRect& client);
    CRect HotZone() const;
    int ButtonWidth() const;
    CSize TextSize(const std::string& text);
    LRESULT OnComboRequest(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    std::unique_ptr<CDropWnd> m_drop;
    std::unique_ptr<CReadOnlyEdit> m_field;
    std::unique_ptr<CDC> m_measure;  // measures texts in the font
    std::deque<Change> m_changes;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ScopedGdiObject<HBRUSH> m_fieldBrush;
    COLORREF m_fieldBrushColour = 0;
    int m_widest = -1;
    int m_rowHeight = 0;
    int m_topIndex = 0;
};
