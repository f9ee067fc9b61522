/*
 * Sorts messages by what their two parameters are, so that a caller holding bare numbers learns
 * whether it may send one. ParamsOf searches a table ordered by message number, first mapping a
 * reflected notification back to the message it carries. SendableAsNumbers then weighs the kinds
 * it gets against the actual values. The table is constant and its order is checked at compile
 * time, so the functions share no changing state and can be called in any order.
 */
#include "platform/core/MessageParams.h"

#include <algorithm>
#include <iterator>

#include "platform/controls/ControlDefs.h"
#include "platform/core/WinMessages.h"

namespace sarvo {

namespace {

using K = ParamKind;

// One row: msg is the search key, params the answer ParamsOf hands back. Rows that name just the
// two kinds leave systemOnly at its default, false.
struct Entry {
    UINT msg;
    MessageParams params;
};

// Message numbers are shared between classes (WM_USER + n means one thing to
// a tooltip, another to an up-down control): an entry holds for every window.
constexpr Entry kTable[] = {
    {WM_CREATE, {K::Value, K::Pointer, true}},
    {WM_DESTROY, {K::Value, K::Value, true}},
    {WM_SETTEXT, {K::Value, K::TextIn}},
    {WM_GETTEXT, {K::Value, K::TextOut}},
    {WM_GETMINMAXINFO, {K::Value, K::Pointer}},
    {WM_DRAWITEM, {K::Value, K::Pointer}},
    {WM_MEASUREITEM, {K::Value, K::Pointer}},
    {WM_DELETEITEM, {K::Value, K::Pointer}},
    {WM_COMPAREITEM, {K::Value, K::Pointer}},
    {WM_WINDOWPOSCHANGING, {K::Value, K::Pointer}},
    {WM_WINDOWPOSCHANGED, {K::Value, K::Pointer}},
    {WM_NOTIFY, {K::Value, K::Pointer}},
    {WM_STYLECHANGING, {K::Value, K::Pointer}},
    {WM_STYLECHANGED, {K::Value, K::Pointer}},
    {WM_NCCREATE, {K::Value, K::Pointer, true}},
    {WM_NCDESTROY, {K::Value, K::Value, true}},
    {WM_NCCALCSIZE, {K::Value, K::Pointer}},
    {WM_GETDLGCODE, {K::Value, K::PointerOrNull}},
    {EM_GETSEL, {K::PointerOrNull, K::PointerOrNull}},
    {EM_GETRECT, {K::Value, K::Pointer}},
    {EM_SETRECT, {K::Value, K::Pointer}},
    {EM_SETRECTNP, {K::Value, K::Pointer}},
    {EM_REPLACESEL, {K::Value, K::TextIn}},
    {EM_GETLINE, {K::Value, K::Pointer}},
    {EM_SETTABSTOPS, {K::Value, K::Pointer}},
    {CB_ADDSTRING, {K::Value, K::TextIn}},
    {CB_GETLBTEXT, {K::Value, K::Pointer}},
    {CB_INSERTSTRING, {K::Value, K::TextIn}},
    {CB_SELECTSTRING, {K::Value, K::TextIn}},
    {LB_ADDSTRING, {K::Value, K::TextIn}},
    {LB_INSERTSTRING, {K::Value, K::TextIn}},
    {LB_GETTEXT, {K::Value, K::Pointer}},
    {LB_SELECTSTRING, {K::Value, K::TextIn}},
    {LB_FINDSTRING, {K::Value, K::TextIn}},
    {LB_GETITEMRECT, {K::Value, K::Pointer}},
    {LB_FINDSTRINGEXACT, {K::Value, K::TextIn}},
    {WM_SIZING, {K::Value, K::Pointer}},
    {WM_MOVING, {K::Value, K::Pointer}},
    {TTM_ADDTOOL, {K::Value, K::Pointer}},
    {TTM_DELTOOL, {K::Value, K::Pointer}},
    {TTM_NEWTOOLRECT, {K::Value, K::Pointer}},
    {TTM_RELAYEVENT, {K::Value, K::Pointer}},  // also PBM_GETRANGE, which takes 0 too
    {TTM_GETTOOLINFO, {K::Value, K::Pointer}},
    {TTM_SETTOOLINFO, {K::Value, K::Pointer}},
    {TTM_HITTEST, {K::Value, K::Pointer}},
    {TTM_GETTEXT, {K::Value, K::Pointer}},
    {TTM_UPDATETIPTEXT, {K::Value, K::Pointer}},
    {TTM_ENUMTOOLS, {K::Value, K::Pointer}},
    {TTM_GETCURRENTTOOL, {K::Value, K::Pointer}},
    {TTM_WINDOWFROMPOINT, {K::Value, K::Pointer}},
    {TTM_TRACKACTIVATE, {K::Value, K::Pointer}},
    {TBM_GETTHUMBRECT, {K::Value, K::Pointer}},  // TTM_GETMAXTIPWIDTH too: numbers only, refused with it
    {TTM_SETMARGIN, {K::Value, K::Pointer}},  // also TBM_GETCHANNELRECT
    {TTM_GETMARGIN, {K::Value, K::Pointer}},
    {TTM_GETBUBBLESIZE, {K::Value, K::Pointer}},
    {TTM_SETTITLE, {K::Value, K::TextIn}},
    {UDM_SETACCEL, {K::Value, K::Pointer}},
    {UDM_GETACCEL, {K::Value, K::Pointer}},
    {UDM_GETRANGE32, {K::PointerOrNull, K::PointerOrNull}},
    {UDM_GETPOS32, {K::Value, K::PointerOrNull}},
    {LVM_GETITEM, {K::Value, K::Pointer}},
    {LVM_SETITEM, {K::Value, K::Pointer}},
    {LVM_INSERTITEM, {K::Value, K::Pointer}},
    {LVM_GETITEMRECT, {K::Value, K::Pointer}},
    {LVM_GETITEMPOSITION, {K::Value, K::Pointer}},
    {LVM_GETSTRINGWIDTH, {K::Value, K::TextIn}},
    {LVM_HITTEST, {K::Value, K::Pointer}},
    {LVM_GETCOLUMN, {K::Value, K::Pointer}},
    {LVM_SETCOLUMN, {K::Value, K::Pointer}},
    {LVM_INSERTCOLUMN, {K::Value, K::Pointer}},
    {LVM_GETVIEWRECT, {K::Value, K::Pointer}},
    {LVM_GETORIGIN, {K::Value, K::Pointer}},
    {LVM_SETITEMSTATE, {K::Value, K::Pointer}},
    {LVM_GETITEMTEXT, {K::Value, K::Pointer}},
    {LVM_SETITEMTEXT, {K::Value, K::Pointer}},
    {LVM_GETSUBITEMRECT, {K::Value, K::Pointer}},
    {LVM_SUBITEMHITTEST, {K::Value, K::Pointer}},
    {LVM_SETBKIMAGE, {K::Value, K::Pointer}},
    {LVM_GETBKIMAGE, {K::Value, K::Pointer}},
    {HDM_INSERTITEM, {K::Value, K::Pointer}},
    {HDM_GETITEM, {K::Value, K::Pointer}},
    {HDM_SETITEM, {K::Value, K::Pointer}},
    {HDM_LAYOUT, {K::Value, K::Pointer}},
    {HDM_HITTEST, {K::Value, K::Pointer}},
    {HDM_GETITEMRECT, {K::Value, K::Pointer}},
    {HDM_GETORDERARRAY, {K::Value, K::Pointer}},
    {HDM_SETORDERARRAY, {K::Value, K::Pointer}},
    {TCM_GETITEM, {K::Value, K::Pointer}},
    {TCM_SETITEM, {K::Value, K::Pointer}},
    {TCM_INSERTITEM, {K::Value, K::Pointer}},
    {TCM_GETITEMRECT, {K::Value, K::Pointer}},
    {TCM_HITTEST, {K::Value, K::Pointer}},
    {TCM_ADJUSTRECT, {K::Value, K::Pointer}},
};

// The comparison is strict, so a repeated number fails as well as a misplaced one. Two messages
// that share a number therefore need one row whose kinds suit both, as with TTM_RELAYEVENT and
// PBM_GETRANGE.
constexpr bool Sorted()
{
    for (size_t i = 1; i < std::size(kTable); ++i)
        if (kTable[i - 1].msg >= kTable[i].msg)
            return false;
    return true;
}
static_assert(Sorted(), "the table is looked up by binary search");

// Reflected notifications carry the parameters of the message they reflect.
constexpr UINT kReflectedLast = OCM__BASE + WM_PARENTNOTIFY;

// A Value passes whatever it holds and a PointerOrNull passes as 0. Pointer, TextIn and TextOut
// are refused even as 0, because those kinds do not record that the procedure takes 0.
bool AsNumber(ParamKind kind, uintptr_t value)
{
    return kind == ParamKind::Value || (kind == ParamKind::PointerOrNull && value == 0);
}

}  // namespace

MessageParams ParamsOf(UINT msg)
{
    // The difference lies between 0 and WM_PARENTNOTIFY, below OCM__BASE, so the call goes one
    // level deep and ends in the table search.
    if (msg >= OCM__BASE && msg <= kReflectedLast) {
        MessageParams reflected = ParamsOf(msg - OCM__BASE);
        // A reflected number does not itself announce a window's creation or end, so the flag is
        // dropped while the kinds stay. Reflected WM_CREATE is still refused for its Pointer
        // lParam; reflected WM_DESTROY, with two Values, may be sent.
        reflected.systemOnly = false;
        return reflected;
    }
    const Entry* end = std::end(kTable);
    // Finds the first row whose number is not below msg. That may be the next higher message or
    // the end of the table, hence both tests on the following line. A message without a row counts
    // as two plain numbers and is sendable, so the row is what gets an address parameter refused.
    const Entry* it = std::lower_bound(std::begin(kTable), end, msg, [](const Entry& e, UINT m) { return e.msg < m; });
    return it != end && it->msg == msg ? it->params : MessageParams{};
}

// EM_GETSEL with 0 and 0 is sendable, since both parameters may be null, but with 0 and 5 it is
// not. WM_NOTIFY is refused whatever its lParam.
bool SendableAsNumbers(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const MessageParams p = ParamsOf(msg);
    return !p.systemOnly && AsNumber(p.wParam, wParam) && AsNumber(p.lParam, static_cast<uintptr_t>(lParam));
}

}  // namespace sarvo
