#pragma once
// The list view and header classes: styles, messages, notifications and
// records, with the platform's documented values (the text forms are the
// 8-bit ones, whose text is UTF-8). Included by ControlDefs.h.
//
// List view geometry, fixed so that callers can compute where things are:
// - report: the header child (id 0) at the top of the client area, as high as
//   its font's line height + 8; rows below it, each
//   max(small image height, row font line height + 2) high;
// - icon: cells of (normal image width + 16) x (normal image height + 40)
//   (32 x 32 images without a normal list) from the top-left, left to right,
//   as many per row as the client width holds (at least one); the image
//   centred horizontally 4 px below the cell's top, the caption centred
//   under it in at most two lines, ended with an ellipsis;
// - list: items top to bottom in columns of the column width, one row high:
//   the small image (none without a small list) and the caption.
// The report and list layouts scroll by whole rows (columns of the list
// layout); the icon layout by pixels, a line being the row height. The wheel
// scrolls three lines (list layout: one column) per notch.

#include "platform/controls/ControlDefs.h"
#include "platform/gfx/ImageList.h"

#define WC_LISTVIEW "SysListView32"
#define WC_HEADER "SysHeader32"

// ---------------------------------------------------------------- list view styles
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
#define LVS_ALIGNMASK 0x0c00
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Extended list view styles (LVM_SETEXTENDEDLISTVIEWSTYLE).
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_REGIONAL 0x00000200
#define LVS_EX_INFOTIP 0x00000400  // a tooltip with the whole text of a cut cell
#define LVS_EX_UNDERLINEHOT 0x00000800
#define LVS_EX_UNDERLINECOLD 0x00001000
#define LVS_EX_MULTIWORKAREAS 0x00002000
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_BORDERSELECT 0x00008000
#define LVS_EX_DOUBLEBUFFER 0x00010000

// ---------------------------------------------------------------- list view messages
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)    // lParam: colour or CLR_NONE
#define LVM_GETIMAGELIST (LVM_FIRST + 2)  // wParam: LVSIL_
#define LVM_SETIMAGELIST (LVM_FIRST + 3)  // wParam: LVSIL_; lParam: list; returns the previous one
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEM (LVM_FIRST + 5)        // lParam: LVITEM*
#define LVM_SETITEM (LVM_FIRST + 6)        // lParam: const LVITEM*
#define LVM_INSERTITEM (LVM_FIRST + 7)     // lParam: const LVITEM*; returns the index or -1
#define LVM_DELETEITEM (LVM_FIRST + 8)     // wParam: index
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETCALLBACKMASK (LVM_FIRST + 10)
#define LVM_SETCALLBACKMASK (LVM_FIRST + 11)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)   // wParam: start (-1: from the first); lParam: LVNI_
#define LVM_FINDITEM (LVM_FIRST + 13)
#define LVM_GETITEMRECT (LVM_FIRST + 14)   // wParam: index; lParam: RECT* whose left is the LVIR_ code
#define LVM_SETITEMPOSITION (LVM_FIRST + 15)
#define LVM_GETITEMPOSITION (LVM_FIRST + 16)
#define LVM_GETSTRINGWIDTH (LVM_FIRST + 17)  // lParam: text; its width in the list's font
#define LVM_HITTEST (LVM_FIRST + 18)         // lParam: LVHITTESTINFO*; returns the item or -1
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)   // wParam: index; lParam: partial view is enough
#define LVM_SCROLL (LVM_FIRST + 20)          // wParam: dx; lParam: dy (pixels; rounded to rows)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)     // wParam: first; lParam: last
#define LVM_ARRANGE (LVM_FIRST + 22)         // wParam: LVA_ (any value re-flows the icon grid)
#define LVM_EDITLABEL (LVM_FIRST + 23)
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_GETCOLUMN (LVM_FIRST + 25)       // wParam: column; lParam: LVCOLUMN*
#define LVM_SETCOLUMN (LVM_FIRST + 26)       // wParam: column; lParam: const LVCOLUMN*
#define LVM_INSERTCOLUMN (LVM_FIRST + 27)    // wParam: column; lParam: const LVCOLUMN*
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)  // wParam: column; lParam: width or LVSCW_
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_CREATEDRAGIMAGE (LVM_FIRST + 33)
#define LVM_GETVIEWRECT (LVM_FIRST + 34)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)  // CLR_NONE: captions on what lies below
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_GETORIGIN (LVM_FIRST + 41)
#define LVM_UPDATE (LVM_FIRST + 42)          // wParam: index
#define LVM_SETITEMSTATE (LVM_FIRST + 43)    // wParam: index (-1: every item); lParam: LVITEM* (state, stateMask)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)    // wParam: index; lParam: mask
#define LVM_GETITEMTEXT (LVM_FIRST + 45)     // wParam: index; lParam: LVITEM* (iSubItem, pszText, cchTextMax)
#define LVM_SETITEMTEXT (LVM_FIRST + 46)     // wParam: index; lParam: const LVITEM* (iSubItem, pszText)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)    // wParam: rows to make room for
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_SETITEMPOSITION32 (LVM_FIRST + 49)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_GETITEMSPACING (LVM_FIRST + 51)
#define LVM_GETISEARCHSTRING (LVM_FIRST + 52)
#define LVM_SETICONSPACING (LVM_FIRST + 53)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)  // wParam: mask (0: all); lParam: styles; returns the old
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)  // wParam: index; lParam: RECT* (top: sub-item, left: LVIR_)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)  // lParam: LVHITTESTINFO*
#define LVM_SETCOLUMNORDERARRAY (LVM_FIRST + 58)
#define LVM_GETCOLUMNORDERARRAY (LVM_FIRST + 59)
#define LVM_SETHOTITEM (LVM_FIRST + 60)
#define LVM_GETHOTITEM (LVM_FIRST + 61)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_SETBKIMAGE (LVM_FIRST + 68)      // lParam: const LVBKIMAGE*
#define LVM_GETBKIMAGE (LVM_FIRST + 69)
#define LVM_GETTOOLTIPS (LVM_FIRST + 78)

// LVM_SETIMAGELIST / LVM_GETIMAGELIST
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

// LVM_SETCOLUMNWIDTH
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

// LVM_ARRANGE
#define LVA_DEFAULT 0x0000
#define LVA_ALIGNLEFT 0x0001
#define LVA_ALIGNTOP 0x0002
#define LVA_SNAPTOGRID 0x0005

// LVM_GETITEMRECT / LVM_GETSUBITEMRECT
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

// LVM_GETNEXTITEM
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

// LVITEM
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIF_NORECOMPUTE 0x0800
#define LVIF_DI_SETITEM 0x1000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000

#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPSTR pszText = nullptr;  // LVM_GETITEM copies the text into it
    int cchTextMax = 0;       // bytes pszText holds, the terminating zero included
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};
typedef LVITEM* LPLVITEM;
typedef LVITEM LV_ITEM;

// LVCOLUMN
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_JUSTIFYMASK 0x0003
#define LVCFMT_IMAGE 0x0800
#define LVCFMT_BITMAP_ON_RIGHT 0x1000  // the header shows the column's image, right of the text
#define LVCFMT_COL_HAS_IMAGES 0x8000

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPSTR pszText = nullptr;  // LVM_GETCOLUMN copies the text into it
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;  // in the header's image list
    int iOrder = 0;
};
typedef LVCOLUMN* LPLVCOLUMN;
typedef LVCOLUMN LV_COLUMN;

// LVHITTESTINFO flags
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

struct LVHITTESTINFO {
    POINT pt{};     // client coordinates
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;  // LVM_SUBITEMHITTEST only; -1 beside the columns
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;

// LVBKIMAGE
#define LVBKIF_SOURCE_NONE 0x00000000
#define LVBKIF_SOURCE_HBITMAP 0x00000001
#define LVBKIF_SOURCE_URL 0x00000002  // pszImage: a picture file
#define LVBKIF_SOURCE_MASK 0x00000003
#define LVBKIF_STYLE_NORMAL 0x00000000
#define LVBKIF_STYLE_TILE 0x00000010  // repeated from the client area's top-left
#define LVBKIF_STYLE_MASK 0x00000010
#define LVBKIF_FLAG_TILEOFFSET 0x00000100
#define LVBKIF_TYPE_WATERMARK 0x10000000

struct LVBKIMAGE {
    ULONG ulFlags = 0;
    HBITMAP hbm = nullptr;     // LVBKIF_SOURCE_HBITMAP: copied
    LPSTR pszImage = nullptr;  // LVBKIF_SOURCE_URL
    UINT cchImageMax = 0;
    int xOffsetPercent = 0;  // LVBKIF_STYLE_NORMAL: where the picture's top-left sits, in % of the
    int yOffsetPercent = 0;  // room left beside it
};
typedef LVBKIMAGE* LPLVBKIMAGE;

// ---------------------------------------------------------------- list view notifications
#define LVN_FIRST (0U - 100U)
#define LVN_LAST (0U - 199U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)  // NMLISTVIEW; iItem -1 when every item changed
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_BEGINLABELEDIT (LVN_FIRST - 5)
#define LVN_ENDLABELEDIT (LVN_FIRST - 6)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)  // NMLISTVIEW with iSubItem the column
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_HOTTRACK (LVN_FIRST - 21)
#define LVN_GETDISPINFO (LVN_FIRST - 50)
#define LVN_SETDISPINFO (LVN_FIRST - 51)
#define LVN_KEYDOWN (LVN_FIRST - 55)     // NMLVKEYDOWN, before the list handles the key
#define LVN_MARQUEEBEGIN (LVN_FIRST - 56)
#define LVN_GETINFOTIP (LVN_FIRST - 57)  // NMLVGETINFOTIP, before an info tip shows

// Also the record of NM_CLICK and NM_RCLICK from a list view (NMITEMACTIVATE).
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;  // LVIF_ bits
    POINT ptAction{};   // client coordinates
    LPARAM lParam = 0;
};
typedef NMLISTVIEW* LPNMLISTVIEW;
typedef NMLISTVIEW NM_LISTVIEW;

#define LVKF_ALT 0x0001
#define LVKF_CONTROL 0x0002
#define LVKF_SHIFT 0x0004

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;     // from the hit test at the press; -1 on empty space
    int iSubItem = -1;  // likewise
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};  // where the button was pressed
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;  // LVKF_
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};
typedef NMLVKEYDOWN* LPNMLVKEYDOWN;

struct NMLVGETINFOTIP {
    NMHDR hdr;
    DWORD dwFlags = 0;
    LPSTR pszText = nullptr;  // holds the cell's whole text; the parent may change it
    int cchTextMax = 0;
    int iItem = 0;
    int iSubItem = 0;
    LPARAM lParam = 0;
};
typedef NMLVGETINFOTIP* LPNMLVGETINFOTIP;

struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};

// NM_CUSTOMDRAW of a list view. Stages: CDDS_PREPAINT (rc the client area,
// after the background is drawn); with CDRF_NOTIFYITEMDRAW each visible item
// (CDDS_ITEMPREPAINT, rc its bounds); in the report layout with
// CDRF_NOTIFYSUBITEMDRAW each column of it (CDDS_ITEMPREPAINT | CDDS_SUBITEM,
// rc the cell); CDRF_SKIPDEFAULT leaves that part to the parent;
// CDRF_NOTIFYPOSTPAINT asks for the matching post-paint stage. clrText and
// clrTextBk are the colours the list will draw with; the parent may change them.
struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    int iSubItem = 0;
    DWORD dwItemType = 0;
    COLORREF clrFace = 0;
    int iIconEffect = 0;
    int iIconPhase = 0;
    int iPartId = 0;
    int iStateId = 0;
    RECT rcText{};
    UINT uAlign = 0;
};
typedef NMLVCUSTOMDRAW* LPNMLVCUSTOMDRAW;

// ---------------------------------------------------------------- header
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080
#define HDS_FILTERBAR 0x0100
#define HDS_FLAT 0x0200

#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_INSERTITEM (HDM_FIRST + 1)  // wParam: index; lParam: const HDITEM*; returns the index or -1
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_GETITEM (HDM_FIRST + 3)     // wParam: index; lParam: HDITEM*
#define HDM_SETITEM (HDM_FIRST + 4)     // wParam: index; lParam: const HDITEM*
#define HDM_LAYOUT (HDM_FIRST + 5)      // lParam: HDLAYOUT*
#define HDM_HITTEST (HDM_FIRST + 6)     // lParam: HDHITTESTINFO*; returns the item or -1
#define HDM_GETITEMRECT (HDM_FIRST + 7)  // wParam: index; lParam: RECT*
#define HDM_SETIMAGELIST (HDM_FIRST + 8)  // lParam: list; returns the previous one
#define HDM_GETIMAGELIST (HDM_FIRST + 9)
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_GETORDERARRAY (HDM_FIRST + 17)
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
#define HDM_SETBITMAPMARGIN (HDM_FIRST + 20)
#define HDM_GETBITMAPMARGIN (HDM_FIRST + 21)

#define HDI_WIDTH 0x0001
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_DI_SETITEM 0x0040
#define HDI_ORDER 0x0080

#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_JUSTIFYMASK 0x0003
#define HDF_RTLREADING 0x0004
#define HDF_SORTDOWN 0x0200
#define HDF_SORTUP 0x0400
#define HDF_IMAGE 0x0800
#define HDF_BITMAP_ON_RIGHT 0x1000
#define HDF_BITMAP 0x2000
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

struct HDITEM {
    UINT mask = 0;
    int cxy = 0;              // width
    LPSTR pszText = nullptr;  // HDM_GETITEM copies the text into it
    HBITMAP hbm = nullptr;    // HDF_BITMAP: copied, drawn at its own size
    int cchTextMax = 0;
    int fmt = 0;
    LPARAM lParam = 0;
    int iImage = 0;  // HDF_IMAGE: in the header's image list
    int iOrder = 0;
    UINT type = 0;
    void* pvFilter = nullptr;
};
typedef HDITEM* LPHDITEM;
typedef HDITEM HD_ITEM;

#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

struct HDHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    int iItem = -1;
};
typedef HDHITTESTINFO* LPHDHITTESTINFO;

// HDM_LAYOUT: prc is the rectangle to place the header at the top of; the
// header fills pwpos and takes its height off prc.
struct HDLAYOUT {
    RECT* prc = nullptr;
    WINDOWPOS* pwpos = nullptr;
};
typedef HDLAYOUT* LPHDLAYOUT;

#define HDN_FIRST (0U - 300U)
#define HDN_LAST (0U - 399U)
#define HDN_ITEMCHANGING (HDN_FIRST - 0)
#define HDN_ITEMCHANGED (HDN_FIRST - 1)
#define HDN_ITEMCLICK (HDN_FIRST - 2)  // never for -1
#define HDN_ITEMDBLCLICK (HDN_FIRST - 3)
#define HDN_DIVIDERDBLCLICK (HDN_FIRST - 5)
#define HDN_BEGINTRACK (HDN_FIRST - 6)  // a non-zero answer refuses the drag
#define HDN_ENDTRACK (HDN_FIRST - 7)
#define HDN_TRACK (HDN_FIRST - 8)       // a non-zero answer stops the drag
#define HDN_GETDISPINFO (HDN_FIRST - 9)
#define HDN_BEGINDRAG (HDN_FIRST - 10)
#define HDN_ENDDRAG (HDN_FIRST - 11)

// Divider drags carry the width in pitem (HDI_WIDTH).
struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;  // 0 left, 1 right, 2 middle
    HDITEM* pitem = nullptr;
};
typedef NMHEADER* LPNMHEADER;
typedef NMHEADER HD_NOTIFY;
