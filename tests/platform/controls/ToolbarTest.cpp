/*
 * Checks a toolbar's layout, hit tests, mouse behaviour, custom drawing by the parent and images.
 * Make fills the bar and pumps messages so that its first paint is done; the tests then read back
 * item rectangles, pixels or recorded messages. The parent window top acts as the probe: its
 * journal shows which commands arrived, and its hook can answer notifications. The bar is created
 * 400 by 20 and CCS_NORESIZE keeps it so, which is why expected coordinates can be worked out from
 * those numbers and the padding constants.
 */
#include "ControlTestKit.h"

#include <cstring>

#include "platform/controls/CToolBarCtrl.h"
#include "platform/controls/NativeToolbar.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"

namespace {

using sarvo::controls::NativeToolbar;

constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NORESIZE;

TBBUTTON Button(int command, const char* text, BYTE style = BTNS_AUTOSIZE, BYTE state = TBSTATE_ENABLED)
{
    TBBUTTON b;
    b.idCommand = command;
    b.iString = reinterpret_cast<INT_PTR>(text);
    b.fsStyle = style;
    b.fsState = state;
    return b;
}

int TextWidth(HWND hwnd, const char* text)
{
    HDC hdc = ::GetDC(hwnd);
    CDC& dc = *CDC::FromHandle(hdc);
    // The expected widths hold only if the bar draws with this same stock font. The previous font
    // goes back in before the DC is released.
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    const int w = dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
    dc.SelectObject(old);
    ::ReleaseDC(hwnd, hdc);
    return w;
}

class Toolbar : public ControlTest {
protected:
    CToolBarCtrl bar;
    HIMAGELIST images = nullptr;

    void Make(std::initializer_list<TBBUTTON> buttons, DWORD style = kBarStyle)
    {
        ASSERT_TRUE(bar.Create(style, CRect(10, 10, 410, 30), &top, 5));
        bar.SetButtonStructSize(sizeof(TBBUTTON));
        images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
        bar.SetImageList(images);
        std::vector<TBBUTTON> list(buttons);
        bar.AddButtons(static_cast<int>(list.size()), list.data());
        hl::Pump();
    }
    void TearDown() override
    {
        // The hook may refer to locals of a test body that has already ended, so it is removed
        // before the base teardown can cause more messages.
        top.hook = nullptr;
        ControlTest::TearDown();
        ImageList_Destroy(images);
    }
    RECT Rect(int index) const
    {
        RECT r{};
        EXPECT_TRUE(bar.GetItemRect(index, &r));
        return r;
    }
    POINT Middle(int index) const
    {
        RECT r = Rect(index);
        return At(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(Toolbar, ButtonsStandInOneRowAsWideAsTheirTextOrSharingOneWidth)
{
    Make({Button(1, "File"), Button(2, "Much longer"), Button(3, "x", BTNS_BUTTON), Button(4, "Wide one", BTNS_BUTTON),
          Button(5, "Gone", BTNS_AUTOSIZE, TBSTATE_ENABLED | TBSTATE_HIDDEN), Button(6, "End")});
    EXPECT_EQ(bar.GetButtonCount(), 6);
    const int pad = 2 * NativeToolbar::kPadding;
    // Buttons without BTNS_AUTOSIZE share one width, that of the longest text among them but at
    // least kMinWidth. So "x" comes out as wide as "Wide one".
    const int common = std::max(NativeToolbar::kMinWidth, TextWidth(bar, "Wide one") + pad);
    const int widths[] = {TextWidth(bar, "File") + pad, TextWidth(bar, "Much longer") + pad, common, common, 0,
                          TextWidth(bar, "End") + pad};
    // x is the sum of the widths so far. The hidden button still reports its left edge there but
    // adds 0, so "End" starts where "Wide one" stops. After the loop x is the row's right end.
    int x = 0;
    for (int i = 0; i < 6; ++i) {
        RECT r = Rect(i);
        EXPECT_EQ(r.left, x) << i;
        EXPECT_EQ(r.right - r.left, widths[i]) << i;
        if (widths[i])
            EXPECT_EQ(r.bottom - r.top, 20) << "as high as the bar that keeps its size";
        x += widths[i];
    }
    RECT none;
    EXPECT_FALSE(bar.GetItemRect(6, &none));

    // Hit tests in client coordinates; nothing past the last button or on the hidden one.
    struct Hit {
        // Right edges are exclusive: x = widths[0] already belongs to button 1. Hidden button 4
        // has the same left edge as button 5, and the hit must go to 5. Row 19 is the last inside
        // the bar; 25 lies below it.
        int x, y, index;
    } hits[] = {{1, 5, 0}, {widths[0], 5, 1}, {Rect(5).left + 1, 19, 5}, {x + 1, 5, -1}, {1, 25, -1}};
    for (const Hit& h : hits) {
        POINT p{h.x, h.y};
        EXPECT_EQ(bar.HitTest(&p), h.index) << h.x << "," << h.y;
    }

    // A text set by index resizes its autosized button.
    TBBUTTONINFO info;
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = const_cast<char*>("Fi");
    ASSERT_TRUE(bar.SetButtonInfo(0, &info));
    EXPECT_EQ(Rect(0).right, TextWidth(bar, "Fi") + pad);
    EXPECT_EQ(Rect(1).left, Rect(0).right);
    char text[8] = {};
    TBBUTTONINFO get;
    get.dwMask = TBIF_TEXT | TBIF_COMMAND | TBIF_BYINDEX;
    get.pszText = text;
    // The count includes the terminator, so 3 leaves room for "Mu". The call returns the button's
    // index, 1, while its command is 2.
    get.cchText = 3;
    EXPECT_EQ(bar.GetButtonInfo(1, &get), 1);
    EXPECT_STREQ(text, "Mu") << "cut to the buffer";
    EXPECT_EQ(get.idCommand, 2);
    info.dwMask = TBIF_TEXT;  // by command id
    EXPECT_TRUE(bar.SetButtonInfo(6, &info));
    EXPECT_FALSE(bar.SetButtonInfo(99, &info)) << "no such command";

    // Pressing and the hot item.
    EXPECT_TRUE(bar.PressButton(2, TRUE));
    EXPECT_TRUE(bar.IsButtonPressed(2));
    EXPECT_TRUE(bar.PressButton(2, FALSE));
    EXPECT_FALSE(bar.IsButtonPressed(2));
    EXPECT_FALSE(bar.PressButton(42));
    // PressButton takes a command id but SetHotItem an index, so 1 here is the button with command
    // 2. The result is the previous hot index, -1 for none.
    EXPECT_EQ(bar.SetHotItem(1), -1);
    EXPECT_EQ(bar.GetHotItem(), 1);
    EXPECT_EQ(bar.SetHotItem(-1), 1);
}

TEST_F(Toolbar, AClickSendsTheCommandAndTheFlatLookFollowsThePointer)
{
    Make({Button(11, "One"), Button(12, "Two"), Button(13, "Off", BTNS_AUTOSIZE, 0)});
    // Counts over the whole journal, which is not cleared between steps. Command 11 must therefore
    // still read 1 at the later check; another click would make it 2.
    auto commands = [&](int id) {
        int n = 0;
        for (const Received& r : Journal())
            n += r.hwnd == top.m_hWnd && r.msg == WM_COMMAND && LOWORD(r.wParam) == id &&
                 reinterpret_cast<HWND>(r.lParam) == bar.m_hWnd;
        return n;
    };
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    auto corner = [&](int index) {
        RECT r = Rect(index);
        return ClientPixel(bar, r.left, r.top);
    };
    EXPECT_EQ(corner(0), face) << "a flat button at rest has no frame";

    POINT one = Middle(0);
    hl::MouseMove(one.x, one.y);
    hl::Pump();
    EXPECT_EQ(bar.GetHotItem(), 0) << "the pointer makes it hot";
    EXPECT_EQ(corner(0), ::GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised when hot";
    hl::MouseDown(one.x, one.y);
    hl::Pump();
    EXPECT_EQ(corner(0), ::GetSysColor(COLOR_BTNSHADOW)) << "sunken while pressed";
    hl::MouseUp(one.x, one.y);
    hl::Pump();
    EXPECT_EQ(commands(11), 1);

    // Pressed on one, released on another: nothing.
    POINT two = Middle(1);
    hl::MouseDown(one.x, one.y);
    hl::MouseMove(two.x, two.y);
    hl::MouseUp(two.x, two.y);
    // A disabled button neither turns hot nor clicks.
    POINT off = Middle(2);
    hl::MouseMove(off.x, off.y);
    hl::Pump();
    EXPECT_EQ(bar.GetHotItem(), -1);
    hl::Click(off.x, off.y);
    hl::Pump();
    EXPECT_EQ(commands(11), 1);
    EXPECT_EQ(commands(12), 0);
    EXPECT_EQ(commands(13), 0);

    // Leaving the bar clears the hot item.
    hl::MouseMove(two.x, two.y);
    hl::Pump();
    EXPECT_EQ(bar.GetHotItem(), 1);
    POINT outside = At(top, 300, 200);
    hl::MouseMove(outside.x, outside.y);
    hl::Pump();
    EXPECT_EQ(bar.GetHotItem(), -1);
    EXPECT_EQ(corner(1), face);
}

TEST_F(Toolbar, TheParentPaintsTheGroundBeforeTheButtons)
{
    // The hook captures answer and stages by reference, so a new value in answer changes the
    // parent's reply at the next paint.
    LRESULT answer = CDRF_DODEFAULT;
    std::vector<DWORD> stages;
    top.hook = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        // The message is tested first because lParam points at a notification structure only for
        // WM_NOTIFY; otherwise the condition ends before cd is read.
        if (msg != WM_NOTIFY || cd->hdr.code != NM_CUSTOMDRAW || cd->hdr.hwndFrom != bar.m_hWnd)
            return false;
        stages.push_back(cd->dwDrawStage);
        if (cd->dwDrawStage == CDDS_PREPAINT)
            CDC::FromHandle(cd->hdc)->FillSolidRect(&cd->rc, RGB(200, 0, 0));
        if (cd->dwDrawStage == CDDS_ITEMPREPAINT) {
            EXPECT_EQ(cd->dwItemSpec, 1u) << "the button's command";
            reinterpret_cast<NMTBCUSTOMDRAW*>(cd)->clrText = RGB(0, 0, 250);
        }
        *result = answer;
        return true;
    };
    // The bar is made after the hook is in place, so that its first paint is already recorded and
    // coloured.
    Make({Button(1, "Menu")});
    RECT r = Rect(0);
    const RECT whole{0, 0, 400, 20};
    EXPECT_EQ(ClientPixel(bar, 300, 10), RGB(200, 0, 0)) << "the ground is the parent's";
    EXPECT_FALSE(Ink(bar, r, Dark).IsRectEmpty()) << "the text goes over it";
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.back(), CDDS_PREPAINT);

    // Asked for each button, the parent gives the text its colour.
    answer = CDRF_NOTIFYITEMDRAW;
    stages.clear();
    bar.Invalidate();
    hl::Pump();
    EXPECT_EQ(stages, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT}));
    EXPECT_TRUE(Ink(bar, r, Dark).IsRectEmpty()) << "no black text";
    EXPECT_FALSE(Ink(bar, r, [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60; }).IsRectEmpty());

    // CDRF_SKIPDEFAULT drops the bar's own drawing, yet the post-paint stage still comes because
    // it is asked for separately.
    answer = CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT;
    stages.clear();
    bar.Invalidate();
    hl::Pump();
    EXPECT_TRUE(Ink(bar, whole, Dark).IsRectEmpty()) << "skipped: no button drawn";
    EXPECT_EQ(stages, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_POSTPAINT}));
}

TEST_F(Toolbar, ImagesComeFromTheImageListAndAnEmptyListDrawsNone)
{
    TBBUTTON withImage = Button(1, "Pic");
    withImage.iBitmap = 0;
    Make({withImage});
    const int textOnly = Rect(0).right;
    EXPECT_EQ(ImageList_GetImageCount(images), 0);

    // A strip of two 16 x 16 images: green, then blue; the mask hides the
    // green image's left half.
    std::vector<uint32_t> strip(32 * 16), mask(32 * 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            // Rows are 32 pixels long, so pixel (x, y) is at y * 32 + x. White in the mask means
            // transparent: columns 0 to 7 vanish, 8 to 15 stay green.
            strip[static_cast<size_t>(y * 32 + x)] = x < 16 ? 0xFF00C000u : 0xFF0000C0u;
            mask[static_cast<size_t>(y * 32 + x)] = x < 8 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    CBitmap image, maskBitmap;
    ASSERT_TRUE(image.CreateBitmap(32, 16, 1, 32, nullptr));
    image.SetBitmapBits(static_cast<DWORD>(strip.size() * 4), strip.data());
    ASSERT_TRUE(maskBitmap.CreateBitmap(32, 16, 1, 32, nullptr));
    maskBitmap.SetBitmapBits(static_cast<DWORD>(mask.size() * 4), mask.data());
    // The strip is cut into pieces of the list's image width, 32 / 16 = 2 images. The result is
    // the index of the first one added.
    EXPECT_EQ(ImageList_Add(images, image, maskBitmap), 0);
    EXPECT_EQ(ImageList_GetImageCount(images), 2);
    EXPECT_EQ(ImageList_Add(nullptr, image, maskBitmap), -1);
    bar.SetImageList(images);
    hl::Pump();
    EXPECT_EQ(Rect(0).right, textOnly + 16 + NativeToolbar::kImageGap) << "the image and a gap before the text";
    // The image is centred in the bar's height of 20, so it starts at y = 2. Its column 12 is in
    // the visible half, column 3 in the masked one.
    const int left = NativeToolbar::kPadding, top = (20 - 16) / 2;
    EXPECT_EQ(ClientPixel(bar, left + 12, top + 8), RGB(0, 0xC0, 0));
    EXPECT_EQ(ClientPixel(bar, left + 3, top + 8), ::GetSysColor(COLOR_BTNFACE)) << "masked out";
}

}  // namespace
