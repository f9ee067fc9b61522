/*
 * Drives a trackbar window through TBM_ messages; the range, position, selection and step sizes
 * live in the window, not in the object. Creation registers the control classes first, then passes
 * the trackbar class to the base class. Setters that take two ends send two messages and let the
 * second one alone carry the caller's redraw flag.
 */
#include "platform/controls/CSliderCtrl.h"

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, style, rect, parent, id);
}

BOOL CSliderCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    sarvo::RegisterControlClasses();
    return CWnd::CreateEx(exStyle, TRACKBAR_CLASS, "", style, rect, parent, id);
}

int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
// The redraw flag goes in WPARAM and the value in LPARAM, as in the range setters.
void CSliderCtrl::SetPos(int pos, BOOL redraw) { SendMessage(TBM_SETPOS, redraw, static_cast<LPARAM>(pos)); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }

void CSliderCtrl::GetRange(int& lower, int& upper) const
{
    lower = GetRangeMin();
    upper = GetRangeMax();
}

void CSliderCtrl::SetRangeMin(int lower, BOOL redraw) { SendMessage(TBM_SETRANGEMIN, redraw, static_cast<LPARAM>(lower)); }
void CSliderCtrl::SetRangeMax(int upper, BOOL redraw) { SendMessage(TBM_SETRANGEMAX, redraw, static_cast<LPARAM>(upper)); }

void CSliderCtrl::SetRange(int lower, int upper, BOOL redraw)
{
    // The limits are separate messages, so moving 0..10 to 20..30 passes through a moment when the
    // lower limit is 20 and the upper is not yet sent. FALSE asks for no repaint at that point.
    SetRangeMin(lower, FALSE);
    SetRangeMax(upper, redraw);
}

// Returns the size before the change. The value goes in LPARAM here, while SetTicFreq sends its
// value in WPARAM.
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, static_cast<LPARAM>(size))); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, static_cast<LPARAM>(size))); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
void CSliderCtrl::SetTicFreq(int freq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(freq)); }

void CSliderCtrl::SetSelection(int start, int end, BOOL redraw)
{
    // No repaint is asked for until the end is sent too, so a half-changed selection is not drawn
    // on this call's account.
    SendMessage(TBM_SETSELSTART, FALSE, static_cast<LPARAM>(start));
    SendMessage(TBM_SETSELEND, redraw, static_cast<LPARAM>(end));
}

void CSliderCtrl::GetSelection(int& start, int& end) const
{
    start = static_cast<int>(SendMessage(TBM_GETSELSTART));
    end = static_cast<int>(SendMessage(TBM_GETSELEND));
}

void CSliderCtrl::ClearSel(BOOL redraw) { SendMessage(TBM_CLEARSEL, redraw); }
void CSliderCtrl::GetChannelRect(LPRECT rect) const { SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect)); }
void CSliderCtrl::GetThumbRect(LPRECT rect) const { SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }
