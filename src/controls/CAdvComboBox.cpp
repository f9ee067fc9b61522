/*
 * Draws and drives a combo box that keeps its items, selection and field text itself, while the
 * drop-down window is made by Open and destroyed by Close. Keys go through HandleKey, and clicks
 * and list choices arrive as private messages in WindowProc. The parent hears of events through
 * WM_COMMAND, sent by Notify, which reports whether the control outlived the parent's handler. A
 * user's change is queued and announced by a posted message, so OnUserChange runs after the code
 * that caused it has returned. The standard CB_ requests are answered from the same items.
 */
#include "controls/CAdvComboBox.h"

#include <algorithm>
#include <cstring>

#include "controls/CDropWnd.h"
#include "controls/ZyControl.h"
#include "platform/controls/ListSearch.h"
#include "platform/gfx/CDC.h"
#include "platform/sys/SystemMetrics.h"
#include "style/CAutoFont.h"

namespace {

// The editable form's field: the keys that open, close and step the combo go to it.
class ComboField : public CReadOnlyEdit {
public:
    explicit ComboField(CAdvComboBox& combo) : m_combo(combo) {}

protected:
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override
    {
        // A key the combo takes is kept from the edit, so an arrow that steps the selection does
        // not move the caret as well.
        if (Navigation(ch) && m_combo.HandleKey(ch, false))
            return;
        CReadOnlyEdit::OnKeyDown(ch, repeat, flags);
    }
    void OnSysKeyDown(UINT ch, UINT repeat, UINT flags) override
    {
        if (Navigation(ch) && m_combo.HandleKey(ch, true))
            return;
        CReadOnlyEdit::OnSysKeyDown(ch, repeat, flags);
    }

private:
    bool Navigation(UINT ch) const
    {
        // Return and Escape belong to the combo only while the list is down; otherwise the edit
        // treats them as usual.
        return ch == VK_F4 || ch == VK_UP || ch == VK_DOWN ||
               (m_combo.IsDropped() && (ch == VK_RETURN || ch == VK_ESCAPE));
    }
    CAdvComboBox& m_combo;
};

}  // namespace

CAdvComboBox::CAdvComboBox() = default;

// The flag is cleared first. A function still on the stack holds its own copy of the shared
// pointer and can read the flag after the members are gone.
CAdvComboBox::~CAdvComboBox()
{
    *m_alive = false;
    m_drop.reset();
}

void CAdvComboBox::ColoursChanged()
{
    if (!m_field)
        return;
    // The field holds its own copies of the colours, so a change to colors reaches it only when
    // this runs.
    m_field->textColor = colors.textEnabled;
    m_field->backgroundColor = colors.backgroundEnabled;
    m_field->borderColor = colors.borderColor;
    if (m_field->m_hWnd)
        m_field->Invalidate(TRUE);
}

HBRUSH CAdvComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (!m_field || !wnd || wnd->m_hWnd != m_field->m_hWnd || !dc)
        return CChildWnd::OnCtlColor(dc, wnd, ctlColor);
    const bool enabled = IsWindowEnabled() != FALSE;
    const COLORREF fill = enabled ? colors.backgroundEnabled : GetSysColor(COLOR_BTNFACE);
    // The brush is kept between calls and made anew only when the fill colour changes. The control
    // goes on owning the handle it returns.
    if (!m_fieldBrush || m_fieldBrushColour != fill) {
        m_fieldBrush.reset(::CreateSolidBrush(fill));
        m_fieldBrushColour = fill;
    }
    dc->SetTextColor(enabled ? colors.textEnabled : colors.textDisabled);
    dc->SetBkColor(fill);
    return m_fieldBrush.get();
}

// ---------------------------------------------------------------- items

int CAdvComboBox::AddItem(const std::string& text, int at)
{
    Item item;
    // The untranslated text is kept so that RetranslateItems can translate it again later.
    item.source = text;
    item.text = Translate(text);
    // A negative or too large position appends.
    if (at < 0 || at >= ItemCount())
        at = ItemCount();
    if (m_widest >= 0) {
        // Only the new text is measured: the widest of the others is kept.
        m_widest = std::max(m_widest, static_cast<int>(TextSize(item.text).cx));
    } else {
        m_widest = -1;
    }
    items.insert(items.begin() + at, std::move(item));
    // Keeps the same item selected: with item 2 selected, an insertion at 1 makes it item 3. A
    // selection of -1 stays, as at is not negative here.
    if (selection >= at)
        ++selection;
    return at;
}

bool CAdvComboBox::DeleteItem(int index)
{
    if (index < 0 || index >= ItemCount())
        return false;
    items.erase(items.begin() + index);
    // The deleted text may have been the widest, so the width is marked unknown and measured again
    // when next needed.
    m_widest = -1;
    if (selection == index) {
        selection = -1;
        SetFieldText("");
    } else if (selection > index) {
        --selection;
    }
    // With no items left the upper bound is 0, which keeps the range valid for clamp.
    m_topIndex = std::clamp(m_topIndex, 0, std::max(0, ItemCount() - 1));
    if (m_hWnd)
        Invalidate(FALSE);
    return true;
}

void CAdvComboBox::ClearItems()
{
    items.clear();
    m_widest = -1;
    selection = -1;
    m_topIndex = 0;
    SetFieldText("");
}

std::string CAdvComboBox::ItemText(int index) const
{
    return index >= 0 && index < ItemCount() ? items[static_cast<size_t>(index)].text : std::string();
}

// Selects without telling the parent or queuing a change; Step queues its own afterwards. An index
// of -1 is valid and empties the field, because ItemText returns an empty string for it.
bool CAdvComboBox::SetSelection(int index)
{
    if (index < -1 || index >= ItemCount())
        return false;
    selection = index;
    SetFieldText(ItemText(index));
    if (m_drop && m_drop->List().m_hWnd)
        m_drop->List().SetCurSel(index);
    return true;
}

std::string CAdvComboBox::FieldText() const
{
    // Typed text lives in the edit window and is not copied to fieldText as it changes, so the
    // window is asked while it exists.
    if (m_field && m_field->m_hWnd) {
        CString text;
        m_field->GetWindowText(text);
        return std::string(static_cast<const char*>(text));
    }
    return fieldText;
}

void CAdvComboBox::SetFieldText(const std::string& text)
{
    fieldText = text;
    ShowFieldText();
}

void CAdvComboBox::ShowFieldText()
{
    // Before the window exists the text is merely stored; OnCreate passes it to the field.
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    SetWindowText(fieldText.c_str());
    if (m_field && m_field->m_hWnd)
        m_field->SetWindowText(fieldText.c_str());
    Invalidate(FALSE);
}

void CAdvComboBox::RetranslateItems()
{
    for (Item& item : items)
        item.text = Translate(item.source);
    m_widest = -1;
    // Without a selection the field may hold text the user typed, so it is left alone.
    if (selection >= 0)
        SetFieldText(ItemText(selection));
    else if (m_hWnd)
        Invalidate(FALSE);
}

// ---------------------------------------------------------------- geometry

int CAdvComboBox::ButtonWidth() const
{
    // Without a picture the button still has the system arrow's width.
    return buttonImage.IsValid() ? static_cast<int>(buttonImage.GetWidth()) : ::GetSystemMetrics(SM_CXVSCROLL);
}

CRect CAdvComboBox::ButtonRect() const
{
    CRect r;
    GetClientRect(&r);
    if (flat)
        r.DeflateRect(1, 1);
    // For a client of 100 by 20 and a button width of 17, the flat form gives 82,1 to 99,19. The
    // raised form gives 81,2 to 96,18, which leaves room for its sunken edge.
    CRect b(r.right - ButtonWidth(), r.top, r.right, r.bottom);
    if (!flat)
        b = CRect(b.left - 2, b.top + 2, b.right - 4, b.bottom - 2);
    return b;
}

CRect CAdvComboBox::TextRect() const
{
    CRect r;
    GetClientRect(&r);
    if (flat)
        r.DeflateRect(1, 1);
    const int buttonLeft = r.right - ButtonWidth();
    CRect t(r.left + 3 + leftMargin, r.top + topMargin, buttonLeft - 1, r.bottom);
    if (!flat)
        t.DeflateRect(4, 3, 2, 3);
    return t;
}

CRect CAdvComboBox::HotZone() const
{
    // In the editable form the text area belongs to the field, so only the button reacts to the
    // pointer.
    if (Editable())
        return ButtonRect();
    CRect client;
    GetClientRect(&client);
    return client;
}

CSize CAdvComboBox::TextSize(const std::string& text)
{
    // The memory DC is made on first use and kept. If it cannot be made the size is 0 by 0, and
    // the next call tries again.
    if (!m_measure) {
        m_measure = std::make_unique<CDC>();
        if (!m_measure->CreateCompatibleDC(nullptr)) {
            m_measure.reset();
            return CSize(0, 0);
        }
    }
    CFont* old = font ? m_measure->SelectObject(font.get()) : nullptr;
    CSize size = m_measure->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    // Puts the former font back, so that font is not left selected in the long-lived DC.
    if (old)
        m_measure->SelectObject(old);
    return size;
}

int CAdvComboBox::RowHeight()
{
    if (m_rowHeight > 0)
        return m_rowHeight;
    int text = static_cast<int>(TextSize("Ag").cy);
    // Keeps the height above zero, since DropRect divides by it. The fallback of 14 makes rows of
    // 18.
    if (text <= 0)
        text = 14;
    m_rowHeight = text + 4;
    return m_rowHeight;
}

int CAdvComboBox::WidestText()
{
    if (m_widest >= 0)
        return m_widest;
    int widest = 0;
    for (const Item& item : items)
        widest = std::max(widest, static_cast<int>(TextSize(item.text).cx));
    m_widest = widest;
    return widest;
}

// Returns the list's screen rectangle and sets scrollBar. The rectangle is empty without items or
// a window, and Open then does nothing.
CRect CAdvComboBox::DropRect(bool& scrollBar)
{
    scrollBar = false;
    const int n = ItemCount();
    if (n == 0 || !m_hWnd)
        return CRect();
    CRect a;
    GetWindowRect(&a);
    const int screenW = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenH = ::GetSystemMetrics(SM_CYSCREEN);
    const int row = RowHeight();
    const int rows = std::min(n, kDropRows);
    // The extra 2 pixels are taken off again when whole rows are counted below.
    int height = rows * row + 2;
    int top = a.bottom;
    const int below = screenH - a.bottom;
    // The list opens downwards when at least kRoomRows whole rows fit under the combo, otherwise
    // upwards, cut to the space above. With rows of 18 and 80 pixels below, 4 rows count as
    // fitting.
    if (below / row >= kRoomRows) {
        height = std::min(height, below);
    } else {
        height = std::min(height, std::max(0, static_cast<int>(a.top)));
        top = a.top - height;
    }
    // A scroll bar whenever not every row shows, and always from the most rows on.
    scrollBar = n >= kDropRows || (height - 2) / row < n;
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // Room for a scroll bar is included even if none is shown, and the list is at least as wide as
    // the combo.
    int width = std::max(WidestText() + bar + 8, a.Width());
    width = std::min(width, screenW);
    int left = a.left;
    // Moves the list left when it would pass the screen's right edge: on a screen of 1920, a list
    // 200 wide at 1800 starts at 1720.
    if (left + width > screenW)
        left = std::max(0, screenW - width);
    return CRect(left, top, left + width, top + height);
}

// ---------------------------------------------------------------- drop-down

bool CAdvComboBox::Notify(UINT code)
{
    // The parent's handler may destroy this control. The local copy keeps the flag readable
    // afterwards, and a false result tells the caller to return without touching a member.
    std::shared_ptr<bool> alive = m_alive;
    CWnd* parent = GetParent();
    if (parent && m_hWnd)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
    return *alive && m_hWnd && ::IsWindow(m_hWnd);
}

void CAdvComboBox::Toggle()
{
    if (dropped)
        Close(false);
    else
        Open();
}

void CAdvComboBox::Open()
{
    if (dropped || ItemCount() == 0 || !m_hWnd)
        return;
    bool scrollBar = false;
    const CRect rect = DropRect(scrollBar);
    if (rect.IsRectEmpty())
        return;
    // Sent before the window is made, so a parent that destroys the control here leaves nothing
    // half open.
    if (!Notify(CBN_DROPDOWN))
        return;
    m_drop = std::make_unique<CDropWnd>(*this);
    if (!m_drop->Open(rect, scrollBar)) {
        m_drop.reset();
        return;
    }
    m_drop->SetTop(selection >= 0 ? m_topIndex : m_topIndex);
    if (selection >= 0)
        m_drop->List().SetCurSel(selection);  // and into view
    // Set only once the window is open, so a failed attempt leaves the combo closed.
    dropped = true;
    InvalidateRect(ButtonRect(), FALSE);
}

// Closes the list and returns false when the control did not survive the notifications. Without a
// choice CBN_SELENDCANCEL goes out first; CBN_CLOSEUP follows in both cases. A combo already
// closed answers true and sends nothing.
bool CAdvComboBox::Close(bool chosen)
{
    if (!dropped)
        return true;
    // Cleared before the window goes, so a nested call to Close returns at once.
    dropped = false;
    if (m_drop) {
        // The scroll position has to be read while the list still exists; the next opening starts
        // from it.
        if (m_drop->List().m_hWnd)
            m_topIndex = m_drop->List().GetTopIndex();
        // The capture is released only if the drop-down or its scroll bar holds it, not when
        // another window does.
        if (::GetCapture() == m_drop->m_hWnd || (m_drop->ScrollBar().m_hWnd && ::GetCapture() == m_drop->ScrollBar().m_hWnd))
            ::ReleaseCapture();
        m_drop->ShowWindow(SW_HIDE);
        m_drop.reset();
    }
    buttonState = hot ? ButtonHover : ButtonNormal;
    if (m_hWnd)
        InvalidateRect(ButtonRect(), FALSE);
    if (!chosen && !Notify(CBN_SELENDCANCEL))
        return false;
    return Notify(CBN_CLOSEUP);
}

void CAdvComboBox::Choose(int row)
{
    if (row < 0 || row >= ItemCount())
        return;
    // Selection and field text are updated before the parent is told, so a handler that queries
    // the combo sees the new values.
    selection = row;
    fieldText = items[static_cast<size_t>(row)].text;
    ShowFieldText();
    if (m_field && m_field->m_hWnd) {
        m_field->SetFocus();
        m_field->SetSel(0, -1);
    }
    // Copied now because a handler of the notifications below may alter the items or the field.
    const Change change{row, fieldText, fieldText};
    if (!Notify(CBN_SELENDOK) || !Notify(CBN_SELCHANGE))
        return;
    if (!Close(true))
        return;
    // The queue carries the texts and the posted message merely triggers the delivery. Posting
    // lets this function and the drop-down finish first, as OnUserChange may destroy the control.
    m_changes.push_back(change);
    PostMessage(kChangedMessage, static_cast<WPARAM>(row));
}

// Moves to the nearest enabled item in the given direction: from 2, with item 3 disabled, a step
// of 1 lands on 4. If there is none, nothing changes. From -1 a step forwards begins at item 0,
// and a step backwards finds nothing.
void CAdvComboBox::Step(int direction)
{
    int to = selection;
    for (int i = selection + direction; i >= 0 && i < ItemCount(); i += direction)
        if (!items[static_cast<size_t>(i)].disabled) {
            to = i;
            break;
        }
    if (to == selection)
        return;
    SetSelection(to);
    // The change is announced through the queue alone; no CBN_ notification goes to the parent
    // here.
    m_changes.push_back(Change{to, FieldText(), ItemText(to)});
    PostMessage(kChangedMessage, static_cast<WPARAM>(to));
}

// Returns true when the key was used, and callers pass the others on to their base class. With the
// list down the arrows just move its highlight, and Return makes the choice. With the list closed
// they change the selection directly.
bool CAdvComboBox::HandleKey(UINT vk, bool alt)
{
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        Toggle();
        return true;
    }
    if (dropped && m_drop) {
        CDropListBox& list = m_drop->List();
        switch (vk) {
        case VK_UP:
        case VK_DOWN: {
            const int current = list.GetCurSel();
            // Without a highlighted row either arrow goes to row 0; at the ends the highlight
            // stays where it is.
            const int next = std::clamp(current < 0 ? 0 : current + (vk == VK_DOWN ? 1 : -1), 0, ItemCount() - 1);
            list.SetCurSel(next);
            // SetCurSel may have scrolled the list, so the drop-down is given the new top row.
            m_drop->SetTop(list.GetTopIndex());
            return true;
        }
        case VK_RETURN:
            if (list.GetCurSel() >= 0)
                Choose(list.GetCurSel());
            else
                Close(false);
            return true;
        case VK_ESCAPE:
            Close(false);
            return true;
        default: return false;
        }
    }
    if (vk == VK_UP || vk == VK_DOWN) {
        Step(vk == VK_DOWN ? 1 : -1);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- messages

LRESULT CAdvComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kToggleMessage:
        Toggle();
        return 0;
    case kChooseMessage:
        // A choice that arrives after the list has closed is ignored.
        if (dropped)
            Choose(static_cast<int>(wParam));
        return 0;
    case kCloseMessage:
        Close(false);
        return 0;
    case kChangedMessage: {
        if (m_changes.empty())
            return 0;
        // Taken off the queue before the call, as no member may be touched once the control is
        // destroyed.
        Change change = std::move(m_changes.front());
        m_changes.pop_front();
        OnUserChange(change.index, change.field, change.item);  // may destroy this control
        return 0;
    }
    default: break;
    }
    bool handled = false;
    // Messages that are not combo requests leave handled false and go on to the base class.
    LRESULT r = OnComboRequest(msg, wParam, lParam, handled);
    return handled ? r : CChildWnd::WindowProc(msg, wParam, lParam);
}

LRESULT CAdvComboBox::OnComboRequest(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    const int index = static_cast<int>(wParam);
    // A null pointer counts as an empty text.
    auto text = [lParam] { return std::string(lParam ? reinterpret_cast<const char*>(lParam) : ""); };
    switch (msg) {
    case CB_ADDSTRING: return AddItem(text());
    case CB_INSERTSTRING: return AddItem(text(), index);
    case CB_DELETESTRING: return DeleteItem(index) ? ItemCount() : CB_ERR;
    case CB_RESETCONTENT: ClearItems(); return CB_OKAY;
    case CB_GETCOUNT: return ItemCount();
    case CB_GETCURSEL: return selection;
    case CB_SETCURSEL:
        // -1 clears and, as there is then no selection, answers CB_ERR too.
        if (!SetSelection(index) || index < 0)
            return CB_ERR;
        return index;
    case CB_GETLBTEXTLEN: return index >= 0 && index < ItemCount() ? static_cast<LRESULT>(ItemText(index).size()) : CB_ERR;
    case CB_GETLBTEXT: {
        if (index < 0 || index >= ItemCount() || !lParam)
            return CB_ERR;
        const std::string& t = items[static_cast<size_t>(index)].text;
        // The terminating null is copied too, so the caller's buffer needs one byte more than
        // CB_GETLBTEXTLEN reports.
        std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
        return static_cast<LRESULT>(t.size());
    }
    case CB_SELECTSTRING: {
        const int i = sarvo::controls::FindListText(ItemCount(), index, reinterpret_cast<const char*>(lParam), false,
                                                    [this](int k) -> const std::string& {
                                                        return items[static_cast<size_t>(k)].text;
                                                    });
        // Without a match the present selection stays.
        if (i < 0)
            return CB_ERR;
        SetSelection(i);
        return i;
    }
    case CB_GETTOPINDEX:
        // While the list is down its own position counts; m_topIndex catches up when it closes.
        return dropped && m_drop ? m_drop->List().GetTopIndex() : m_topIndex;
    case CB_SETTOPINDEX:
        if (index < 0 || index >= ItemCount())
            return CB_ERR;
        m_topIndex = index;
        if (dropped && m_drop)
            m_drop->SetTop(index);
        return CB_OKAY;
    default: handled = false; return 0;
    }
}

int CAdvComboBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CChildWnd::OnCreate(cs) == -1)
        return -1;
    // A font set before creation is kept.
    if (!font)
        font = std::make_unique<CAutoFont>();
    SetFont(font.get(), FALSE);
    // The low two bits of the style hold the combo's form, and only CBS_DROPDOWN gets an edit
    // field.
    if ((cs->style & 3) == CBS_DROPDOWN) {
        m_field = std::make_unique<ComboField>(*this);
        DWORD style = WS_CHILD | WS_VISIBLE | ((cs->style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        // The size is a placeholder that PlaceField replaces on the first sizing or painting. If
        // the field cannot be made, the combo is still created without it.
        if (m_field->Create(style, CRect(0, 0, 1, 1), this, kFieldId)) {
            m_field->SetFont(font.get(), FALSE);
            m_field->SetWindowText(fieldText.c_str());
            ColoursChanged();
        } else {
            m_field.reset();
        }
    }
    return 0;
}

void CAdvComboBox::OnDestroy()
{
    if (hoverTimer)
        KillTimer(kHoverTimer);
    hoverTimer = false;
    dropped = false;
    // The list is dropped directly and not through Close, so the parent gets no notifications
    // during destruction.
    m_drop.reset();
    if (m_field && m_field->m_hWnd) {
        // Saves the typed text while the edit still exists, so FieldText can return it afterwards.
        fieldText = FieldText();
        m_field->DestroyWindow();
    }
    m_field.reset();
    CChildWnd::OnDestroy();
}

void CAdvComboBox::PlaceField()
{
    if (!m_field || !m_field->m_hWnd)
        return;
    CRect t = TextRect();
    // In a very small control the margins can turn the rectangle inside out; it then becomes
    // empty.
    if (t.right < t.left)
        t.right = t.left;
    if (t.bottom < t.top)
        t.bottom = t.top;
    CRect now;
    m_field->GetWindowRect(&now);
    ScreenToClient(&now);
    // OnPaint calls this too, so an unconditional move could keep causing new paints.
    if (now != t)
        m_field->MoveWindow(&t, TRUE);
}

void CAdvComboBox::OnSize(UINT type, int cx, int cy)
{
    CChildWnd::OnSize(type, cx, cy);
    PlaceField();
    Invalidate(FALSE);
}

// Nothing is erased because Paint covers the whole client area in a buffer, which avoids flicker.
BOOL CAdvComboBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CAdvComboBox::OnPaint()
{
    ZyControl::PaintBuffered(*this, [this](CDC& dc, const RECT& client) { Paint(dc, CRect(client)); });
    PlaceField();
}

void CAdvComboBox::Paint(CDC& dc, const CRect& client)
{
    POINT origin{};
    if (CDC* background = BackgroundSource(origin))
        dc.BitBlt(0, 0, client.Width(), client.Height(), background, origin.x, origin.y, SRCCOPY);
    else
        dc.FillSolidRect(&client, RGB(255, 255, 255));

    const bool enabled = IsWindowEnabled() != FALSE;
    HDC hdc = dc.GetSafeHdc();
    CRect c = client;
    if (backgroundImage.IsValid()) {
        backgroundImage.Draw(hdc, c);
    } else if (!enabled) {
        dc.FillSolidRect(&c, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&c, colors.borderDisabled, colors.borderDisabled);
    } else {
        dc.FillSolidRect(&c, colors.backgroundEnabled);
    }

    CRect b = ButtonRect();
    const UINT arrow = DFCS_SCROLLDOWN | (dropped ? DFCS_PUSHED | DFCS_FLAT : 0) | (enabled ? 0 : DFCS_INACTIVE);
    if (flat) {
        if (border)
            dc.Draw3dRect(&c, colors.borderColor, colors.borderColor);
        // The picture holds four bands of equal height, from the top: hover, normal, pressed,
        // disabled. At a height of 64 each is 16, and the pressed band covers rows 32 to 48.
        const int h = static_cast<int>(buttonImage.GetHeight()) / 4;
        int band = 1;
        switch (buttonState) {
        case ButtonHover: band = 0; break;
        case ButtonPressed: band = 2; break;
        case ButtonDisabled: band = 3; break;
        default: band = 1; break;
        }
        // A disabled window overrides whatever state the mouse handlers left.
        if (!enabled)
            band = 3;
        CxImage piece;
        if (buttonImage.IsValid() && h > 0 &&
            buttonImage.Crop(RECT{0, band * h, static_cast<LONG>(buttonImage.GetWidth()), (band + 1) * h}, &piece)) {
            if (b.Height() > h) {
                // Centres the band in a taller button; the 1 makes up for the flat form's border.
                // In a client 24 high the button is 22, so a band of 16 runs from 4 to 20.
                b.top = (b.Height() - h) / 2 + 1;
                b.bottom = b.top + h;
            }
            piece.Draw(hdc, b);
        } else {
            dc.DrawFrameControl(&b, DFC_SCROLL, arrow);
        }
    } else {
        dc.Draw3dRect(&c, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect inner = c;
        inner.DeflateRect(1, 1);
        dc.Draw3dRect(&inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        dc.DrawFrameControl(&b, DFC_SCROLL, arrow);
    }

    // In the editable form the field window shows the text itself.
    if (!Editable()) {
        dc.SetBkColor(colors.backgroundSelected);
        ZyControl::DrawText(dc, fieldText, TextRect(), DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                            enabled ? colors.textEnabled : colors.textDisabled, font.get());
    }
}

void CAdvComboBox::OnMouseMove(UINT flags, CPoint point)
{
    const bool wasHot = hot;
    const bool inside = HotZone().PtInRect(point);
    if (Editable()) {
        hot = inside;
        // While the list is down the button keeps its look, whatever the pointer does.
        if (!dropped)
            buttonState = inside ? ButtonHover : ButtonNormal;
    } else {
        hot = inside;
        if (inside && !dropped)
            buttonState = ButtonHover;
    }
    if (hot != wasHot) {
        // No mouse move arrives once the pointer has left the window, so a timer watches for that.
        if (!hoverTimer) {
            SetTimer(kHoverTimer, kHoverPeriod);
            hoverTimer = true;
        }
        InvalidateRect(ButtonRect(), FALSE);
    }
    CChildWnd::OnMouseMove(flags, point);
}

void CAdvComboBox::OnTimer(UINT_PTR id)
{
    if (id != kHoverTimer) {
        CChildWnd::OnTimer(id);
        return;
    }
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    // The pointer is still over the zone, so the timer goes on running.
    if (HotZone().PtInRect(p))
        return;
    KillTimer(kHoverTimer);
    const bool wasHot = hot;
    hoverTimer = false;
    hot = false;
    if (!dropped)
        buttonState = ButtonNormal;
    if (wasHot)
        InvalidateRect(ButtonRect(), FALSE);
}

void CAdvComboBox::OnLButtonDown(UINT, CPoint point)
{
    std::shared_ptr<bool> alive = m_alive;
    SetFocus();
    // The focus change may run handlers that destroy the control.
    if (!*alive || !m_hWnd)
        return;
    // In the editable form a click beside the button just sets the focus.
    if (Editable() && !ButtonRect().PtInRect(point))
        return;
    // Set before the toggle because Close puts the button back to hover or normal, while Open
    // leaves it pressed.
    buttonState = ButtonPressed;
    SendMessage(kToggleMessage);
    if (*alive && m_hWnd)
        Invalidate(FALSE);
}

BOOL CAdvComboBox::OnMouseWheel(UINT, short delta, CPoint)
{
    if (dropped && m_drop) {
        // Normally the drop-down holds the pointer and takes the wheel itself.
        m_drop->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        return TRUE;
    }
    // Small movements add up until they make a full notch: with a WHEEL_DELTA of 120, three deltas
    // of 40 give one step. A remainder is kept for the next message.
    wheelAccumulator += delta;
    std::shared_ptr<bool> alive = m_alive;
    while (*alive && wheelAccumulator >= WHEEL_DELTA) {
        wheelAccumulator -= WHEEL_DELTA;
        Step(-1);
    }
    while (*alive && wheelAccumulator <= -WHEEL_DELTA) {
        wheelAccumulator += WHEEL_DELTA;
        Step(1);
    }
    return TRUE;
}

void CAdvComboBox::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    if (!HandleKey(ch, false))
        CChildWnd::OnKeyDown(ch, repeat, flags);
}

void CAdvComboBox::OnSysKeyDown(UINT ch, UINT repeat, UINT flags)
{
    if (!HandleKey(ch, true))
        CChildWnd::OnSysKeyDown(ch, repeat, flags);
}

void CAdvComboBox::OnSetFocus(CWnd* oldWnd)
{
    CChildWnd::OnSetFocus(oldWnd);
    // Passes the focus on, so typing reaches the field even when the combo itself was given it.
    if (m_field && m_field->m_hWnd)
        m_field->SetFocus();
}

void CAdvComboBox::OnEnable(BOOL enable)
{
    // A list still down closes as a cancel, so the highlighted row is not taken.
    if (!enable && dropped)
        Close(false);
    if (m_field && m_field->m_hWnd)
        m_field->EnableWindow(enable);
    if (m_hWnd)
        Invalidate(FALSE);
}

// Keeps a dialog from using the arrow keys to move between controls. Tab, Return and Escape are
// not asked for.
UINT CAdvComboBox::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
