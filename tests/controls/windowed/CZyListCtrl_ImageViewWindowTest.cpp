/*
 * Loads directories of pictures into a thumbnail list on headless windows and checks what shows,
 * what clicks report and how a running load is stopped. A load runs on a worker whose results
 * reach the view while the test thread pumps messages, so a test shows the host, starts the load
 * and then waits in a pumping helper before it looks. Clicks end up in a script array that is read
 * back with Eval. The interruption tests use directories of large JPEGs, so that the worker is
 * still busy when the next call arrives, and count the running workers.
 */
#include "controls/CZyListCtrl_ImageView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "controls/windowed/ControlHost.h"
#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/ImageList.h"
#include "style/UCss.h"
#include "support/PictureFiles.h"
#include "frame/Sarvo.h"

namespace {

using namespace controltest;
namespace headless = sarvo::headless;
namespace fs = std::filesystem;

// The ground the thumbnails are expected to have as long as no skin gives the view a colour.
const COLORREF kWhite = RGB(255, 255, 255);
// Large enough for a load to be caught half way; it also stays within the three digits of the
// p%03d names, p000 to p299.
constexpr int kMany = 300;

// A fresh directory of the scratch area.
std::string Folder(const std::string& name)
{
    const std::string path = Scratch() + "/" + name;
    // Whatever an earlier run left here would be listed as pictures and spoil the counts.
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

void WritePng(const std::string& path, int w, int h, uint32_t rgb)
{
    // A failing ASSERT leaves this helper, not the test that called it: the test goes on with the
    // failure recorded.
    ASSERT_TRUE(sarvo::test::WritePicture(path, w, h, rgb, "png")) << path;
}

// A directory of count photographs (copies of one striped JPEG of 1600 x
// 1200), so that a load takes long enough to be interrupted.
std::string ManyPictures(const std::string& name, int count, uint32_t rgb)
{
    const std::string dir = Folder(name);
    const std::string first = dir + "/p000.jpg";
    // EXPECT, as ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(sarvo::test::WritePicture(first, 1600, 1200, rgb, "jpeg", true));
    // Starts at 1 because p000.jpg is the original: with count 300 the copies are p001 to p299.
    // Copying saves encoding the same picture 300 times.
    for (int i = 1; i < count; ++i) {
        char file[32];
        snprintf(file, sizeof file, "/p%03d.jpg", i);
        fs::copy_file(first, dir + file);
    }
    return dir;
}

// Fixture with a click recorder in script and helpers that build a view, pump until a load has got
// far enough, click thumbnails and read their pixels. The waiting helpers must run on the thread
// that owns the windows.
class ImageViewOnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records the number of arguments and the third one, so a click on a.JPG leaves "3:"
        // followed by the full path. Setting it up for each test starts the array empty.
        Eval("var shown = []; function onPicture(a) { shown.push(a.length + ':' + a[2]); }");
    }

    CZyListCtrl_ImageView* AddView(HostWindow& host, Attributes extra = {})
    {
        auto* view = host.Add<CZyListCtrl_ImageView>({{"id", "view"}, {"left", "0"}, {"top", "0"}, {"width", "400"},
                                                     {"height", "300"}, {"onclick", "onPicture"}});
        // The extra attributes are put before preCreateControl, so the view has them when it is
        // created.
        for (const auto& [key, value] : extra)
            view->Put(key, value);
        view->preCreateControl();
        return view;
    }

    // Lets the windows work (and the worker's changes reach them) while busy()
    // holds, at most 20 seconds.
    template <class Busy>
    static void PumpWhile(Busy busy)
    {
        // Running out of time is not reported here: the loop just ends, and the caller has to
        // check the state it waited for.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (busy() && std::chrono::steady_clock::now() < deadline) {
            headless::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Serves the worker until the load ends.
    static void WaitLoaded(CZyListCtrl_ImageView& view)
    {
        PumpWhile([&] { return view.loading; });
        // Handles what was still queued when the loading flag fell, so that the checks after it
        // see a settled list.
        headless::Pump();
        ASSERT_FALSE(view.loading) << "the load did not end";
    }
    // Serves the worker until at least n items show.
    static void WaitItems(CZyListCtrl_ImageView& view, int n)
    {
        // Ends with the load as well, so a directory of fewer than n pictures does not cost the
        // full 20 seconds. The count is therefore not guaranteed, and tests that depend on a load
        // in progress check the loading flag themselves.
        PumpWhile([&] { return view.ItemCount() < n && view.loading; });
    }
    // A view of the host showing dir, with at least n items of its load in.
    CZyListCtrl_ImageView* LoadingView(HostWindow& host, const std::string& dir, int n)
    {
        auto* view = AddView(host, {{"dir", dir.c_str()}});
        host.Show(true);
        view->LoadDirectory();
        WaitItems(*view, n);
        return view;
    }
    // Clicks the middle of item's thumbnail.
    static void ClickItem(CZyListCtrl_ImageView& view, int item)
    {
        RECT r;
        ASSERT_TRUE(view.GetItemRect(item, &r, LVIR_ICON));
        // GetItemRect answers in client coordinates while Click takes screen ones, hence the
        // conversion that follows.
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(view.GetSafeHwnd(), &p);
        headless::Click(p.x, p.y);
        headless::Pump();
    }
    // The colour of a pixel of image index of the view's image list.
    static COLORREF ThumbnailPixel(CZyListCtrl_ImageView& view, int index, int x, int y)
    {
        HIMAGELIST list = view.GetImageList(LVSIL_NORMAL);
        IMAGEINFO info;
        // CLR_NONE stands for an image that does not exist. It equals no RGB value, so a
        // comparison with a real colour fails instead of matching by accident.
        if (!ImageList_GetImageInfo(list, index, &info))
            return CLR_NONE;
        CBitmap* bitmap = CBitmap::FromHandle(info.hbmImage);
        // The images of a list share one bitmap; rcImage says where this one lies, and x and y
        // count from its corner.
        return bitmap->Surface().PixelColor(info.rcImage.left + x, info.rcImage.top + y);
    }
};

TEST_F(ImageViewOnWindow, PicturesOfADirectoryByRealNameAndClicksCallOnceWithTheFullPath)
{
    const std::string dir = Folder("case");
    // The upper-case ending must count as a picture, and the path must keep it as the file is
    // really named.
    ASSERT_TRUE(sarvo::test::WritePicture(dir + "/a.JPG", 200, 100, 0xFF0000, "jpeg"));
    std::ofstream(dir + "/b.txt") << "not a picture";
    WritePng(dir + "/c.png", 50, 50, 0x0000FF);
    // A directory with a picture's ending: the count of 2 further down shows that neither it nor
    // the text file became an item.
    fs::create_directories(dir + "/d.png");

    HostWindow host;
    auto* view = AddView(host, {{"dir", dir.c_str()}});
    host.Show(true);
    EXPECT_EQ(view->ItemCount(), 0) << "creation reads no directory";
    EXPECT_EQ(Eval("host.view.Refresh()"), "true");
    WaitLoaded(*view);

    // ItemCount is the view's own list and GetItemCount that of the window's control; the two have
    // to agree.
    ASSERT_EQ(view->ItemCount(), 2);
    ASSERT_EQ(view->GetItemCount(), 2);
    EXPECT_EQ(view->Caption(0), "a");
    EXPECT_EQ(view->Caption(1), "c");
    EXPECT_STREQ(view->GetItemText(0, 0), "a");
    EXPECT_EQ(view->PicturePath(0), dir + "/a.JPG");

    // Exact thumbnails on the background: 200 x 100 becomes 100 x 50 in the middle of 100 x 100.
    EXPECT_EQ(ThumbnailPixel(*view, 0, 50, 10), kWhite);
    const COLORREF red = ThumbnailPixel(*view, 0, 50, 50);
    // Bounds instead of exact values, because JPEG changes colours slightly. The PNG further down
    // is lossless and is compared exactly.
    EXPECT_GT(GetRValue(red), 240);
    EXPECT_LT(GetGValue(red), 16);
    EXPECT_EQ(ThumbnailPixel(*view, 1, 10, 10), kWhite) << "a small picture is never enlarged";
    EXPECT_EQ(ThumbnailPixel(*view, 1, 50, 50), RGB(0, 0, 255));

    // A click on the thumbnail that was called last is ignored, so these two give one call. Going
    // to c and back to a gives two more, which makes three in all.
    ClickItem(*view, 0);
    ClickItem(*view, 0);
    EXPECT_EQ(Eval("shown.join(',')"), "3:" + dir + "/a.JPG") << "the same thumbnail twice calls once";
    ClickItem(*view, 1);
    ClickItem(*view, 0);
    EXPECT_EQ(Eval("shown.join(',')"), "3:" + dir + "/a.JPG,3:" + dir + "/c.png,3:" + dir + "/a.JPG");

    // Empty space calls nothing and forgets nothing.
    POINT empty{390, 290};
    ::ClientToScreen(view->GetSafeHwnd(), &empty);
    headless::Click(empty.x, empty.y);
    headless::Pump();
    ClickItem(*view, 0);
    // Still 3: had the click on empty space reset the last thumbnail, this click on item 0 would
    // have made it 4.
    EXPECT_EQ(Eval("shown.length"), "3");
}

TEST_F(ImageViewOnWindow, EndingsDecideWhatIsAPictureAndUndecodableOnesAreLeftOut)
{
    const std::string dir = Folder("formats");
    // Five of the six files have a picture ending: 1, 3, 4, 5 and 6. Files 3 and 4 cannot be
    // decoded, which leaves the items 1, 5 and 6.
    ASSERT_TRUE(sarvo::test::WritePicture(dir + "/1.jpeg", 40, 40, 0xFF0000, "jpeg"));
    ASSERT_TRUE(sarvo::test::WritePicture(dir + "/2.JPE", 40, 40, 0x00FF00, "jpeg"));  // not a picture ending
    ASSERT_TRUE(sarvo::test::WritePicture(dir + "/3.wbmp", 40, 40, 0x00FF00, "bmp"));  // format 9: no decoder
    std::ofstream(dir + "/4.png") << "broken";
    ASSERT_TRUE(sarvo::test::WritePicture(dir + "/5.bmp", 40, 40, 0x0000FF, "bmp"));
    ASSERT_TRUE(sarvo::test::WritePicture(dir + "/6.Tiff", 40, 40, 0x00FF00, "tiff"));

    HostWindow host;
    // Thumbnails of the same size as the pictures, so that pixel 20, 20 lies inside the picture
    // and not on the ground.
    auto* view = AddView(host, {{"dir", dir.c_str()}, {"imageWidth", "40"}, {"imageHeight", "40"}});
    host.Show(true);
    view->LoadDirectory();
    WaitLoaded(*view);

    ASSERT_EQ(view->ItemCount(), 3);
    EXPECT_EQ(view->Caption(0), "1");
    EXPECT_EQ(view->Caption(1), "5");
    EXPECT_EQ(view->Caption(2), "6");
    // The image list keeps room for all five found pictures, though the three items use images 0
    // to 2.
    EXPECT_EQ(ImageList_GetImageCount(view->GetImageList(LVSIL_NORMAL)), 5) << "one image per picture found";
    // The picture after the undecodable ones took image 1.
    EXPECT_EQ(ThumbnailPixel(*view, 1, 20, 20), RGB(0, 0, 255));
    EXPECT_EQ(ThumbnailPixel(*view, 2, 20, 20), RGB(0, 255, 0));
    LVITEM item;
    item.mask = LVIF_IMAGE;
    item.iItem = 2;
    ASSERT_TRUE(view->GetItem(&item));
    // Item and image numbers stay in step even after pictures were left out: item 2 is the fifth
    // picture found but uses image 2.
    EXPECT_EQ(item.iImage, 2);
}

TEST_F(ImageViewOnWindow, RelativeDirectoriesAreTheApplicationsAndMissingOnesGiveAnEmptyView)
{
    const std::string dir = Folder("pics");
    WritePng(dir + "/only.png", 20, 20, 0x00FF00);

    HostWindow host;
    auto* view = AddView(host, {{"dir", "pics"}});
    host.Show(true);
    // The relative name is resolved against the scratch area, which acts as the application's
    // directory here.
    EXPECT_EQ(view->DirectoryPath(), Scratch() + "/pics");
    view->LoadDirectory();
    WaitLoaded(*view);
    ASSERT_EQ(view->ItemCount(), 1);
    EXPECT_EQ(view->PicturePath(0), Scratch() + "/pics/only.png");

    EXPECT_EQ(Eval("host.view.SetDir('no-such-directory')"), "true");
    WaitLoaded(*view);
    EXPECT_EQ(view->ItemCount(), 0);
    EXPECT_EQ(view->GetItemCount(), 0);

    // "NULL" reads nothing: what shows stays.
    EXPECT_EQ(Eval("host.view.SetDir('pics')"), "true");
    WaitLoaded(*view);
    // The load of "pics" has just ended with one item. No new load may start, so the flag is
    // checked at once, without pumping.
    EXPECT_EQ(Eval("host.view.SetDir('NULL')"), "true");
    EXPECT_FALSE(view->loading);
    EXPECT_EQ(view->ItemCount(), 1);
}

TEST_F(ImageViewOnWindow, SetDirTakesExactlyOneArgument)
{
    const std::string dir = Folder("one");
    WritePng(dir + "/x.png", 20, 20, 0x00FF00);
    HostWindow host;
    auto* view = AddView(host, {{"dir", "start"}});
    host.Show(true);

    // No argument and two arguments: the adjacent literals join into SetDir('x', 'y'). Both calls
    // still answer "true" to the script but leave the directory as it was and start no load.
    for (const char* call : {"host.view.SetDir()", "host.view.SetDir('" "x" "', 'y')"}) {
        EXPECT_EQ(Eval(call), "true") << call;
        EXPECT_EQ(view->directory, "start") << call;
        EXPECT_FALSE(view->loading) << call;
    }
    EXPECT_EQ(Eval("host.view.SetDir('" + dir + "')"), "true");
    EXPECT_EQ(view->directory, dir);
    WaitLoaded(*view);
    EXPECT_EQ(view->ItemCount(), 1);
    EXPECT_EQ(Eval("host.view.ClearAll()"), "true");
    EXPECT_EQ(view->ItemCount(), 0);
    EXPECT_EQ(view->GetItemCount(), 0);
    // ClearAll has to empty the image list too, not just the items that refer to it.
    EXPECT_EQ(ImageList_GetImageCount(view->GetImageList(LVSIL_NORMAL)), 0);
}

TEST_F(ImageViewOnWindow, ANewLoadStopsTheRunningWorkerFirst)
{
    const std::string first = ManyPictures("first", kMany, 0xFF0000);
    const std::string second = Folder("second");
    WritePng(second + "/only.png", 30, 30, 0x0000FF);

    HostWindow host;
    auto* view = LoadingView(host, first, 2);
    // Without a worker still running, the rest would pass without testing an interruption.
    ASSERT_TRUE(view->loading) << "the first load ended too soon to be interrupted";
    EXPECT_EQ(CZyListCtrl_ImageView::RunningWorkers(), 1);

    EXPECT_EQ(Eval("host.view.SetDir('" + second + "')"), "true");
    // The old worker has ended by the time SetDir returns. At most 1 rather than exactly 1, since
    // the new load is tiny and may already be over.
    EXPECT_LE(CZyListCtrl_ImageView::RunningWorkers(), 1) << "never two workers";
    WaitLoaded(*view);
    EXPECT_EQ(CZyListCtrl_ImageView::RunningWorkers(), 0);
    ASSERT_EQ(view->ItemCount(), 1);
    ASSERT_EQ(view->GetItemCount(), 1);
    EXPECT_EQ(view->PicturePath(0), second + "/only.png");

    // Loads one after another, each cut short by the next, end with the last.
    for (int i = 0; i < 6; ++i) {
        // Even rounds load the large directory and odd ones the small one. The last round, i = 5,
        // is odd, so only.png must be what remains.
        view->SetDirectory(i % 2 ? second : first);
        EXPECT_LE(CZyListCtrl_ImageView::RunningWorkers(), 1);
        WaitItems(*view, 1);
    }
    WaitLoaded(*view);
    ASSERT_EQ(view->ItemCount(), 1);
    EXPECT_EQ(view->GetItemCount(), 1);
    EXPECT_EQ(view->PicturePath(0), second + "/only.png");
    EXPECT_EQ(ImageList_GetImageCount(view->GetImageList(LVSIL_NORMAL)), 1);
}

TEST_F(ImageViewOnWindow, ClearAllDuringALoadStopsItAndLeavesTheListEmpty)
{
    const std::string dir = ManyPictures("clear", kMany, 0x00FF00);
    HostWindow host;
    auto* view = LoadingView(host, dir, 2);
    ASSERT_TRUE(view->loading);

    EXPECT_EQ(Eval("host.view.ClearAll()"), "true");
    // Checked before anything is pumped: ClearAll itself waits for the worker to end.
    EXPECT_FALSE(view->loading);
    EXPECT_EQ(CZyListCtrl_ImageView::RunningWorkers(), 0);
    // At least 40 ms of pumping, in which an item handed over late by the stopped worker would
    // appear in the list.
    for (int i = 0; i < 20; ++i) {
        headless::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(view->ItemCount(), 0);
    EXPECT_EQ(view->GetItemCount(), 0);
    EXPECT_EQ(ImageList_GetImageCount(view->GetImageList(LVSIL_NORMAL)), 0);
}

TEST_F(ImageViewOnWindow, DestroyingTheViewOrItsWindowDuringALoadStopsTheWorker)
{
    const std::string dir = ManyPictures("destroy", kMany, 0x0000FF);
    {
        HostWindow host;
        auto* view = LoadingView(host, dir, 1);
        ASSERT_TRUE(view->loading);
        // The view is child 0. After this the test no longer touches the pointer; the worker count
        // is static and needs no view.
        host.Window().DeleteChild(0);
        EXPECT_EQ(CZyListCtrl_ImageView::RunningWorkers(), 0);
        headless::Pump();
    }
    {
        // The host window goes first: the view's window is destroyed under the widget.
        HostWindow host;
        auto* view = LoadingView(host, dir, 1);
        ASSERT_TRUE(view->loading);
        host.Window().DestroyWindow();
        EXPECT_EQ(CZyListCtrl_ImageView::RunningWorkers(), 0);
        // Here the widget outlives its window, so its flag can still be read and must have been
        // reset.
        EXPECT_FALSE(view->loading);
    }
    headless::Pump();
}

// Messages another thread sends to a window of the interface thread: counted,
// and those answered while the view was stopping its worker counted apart.
CZyListCtrl_ImageView* g_stoppingView = nullptr;
// Atomic because a second thread runs during the test, although the counting itself happens on the
// thread that owns the counter window.
std::atomic<int> g_answered{0};
std::atomic<int> g_answeredWhileStopping{0};

// A message sent from another thread is answered on the window's own thread, when that thread
// takes in messages. So stopRequest is seen set here only if the view lets foreign messages
// through while it waits for its worker.
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER + 7) {
        ++g_answered;
        if (g_stoppingView && g_stoppingView->stopRequest)
            ++g_answeredWhileStopping;
        return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(ImageViewOnWindow, StoppingAnswersOnlyTheWorkersMessages)
{
    // Static, so that the class is registered once per process: registering the same name again
    // fails when the test is repeated.
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = CountingProc;
        wc.lpszClassName = "ImageViewTestCounter";
        return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    HWND counter = CreateWindowEx(0, "ImageViewTestCounter", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(counter, nullptr);

    const std::string dir = ManyPictures("only", kMany, 0xFF00FF);
    HostWindow host;
    auto* view = AddView(host, {{"dir", dir.c_str()}});
    host.Show(true);
    g_stoppingView = view;
    g_answered = 0;
    g_answeredWhileStopping = 0;
    std::atomic<bool> sending{true};
    std::atomic<bool> ended{false};
    // Sends without a pause, and each send blocks until it is answered. That makes it very likely
    // that one is waiting whenever the view stops its worker.
    std::thread other([&] {
        while (sending)
            ::SendMessage(counter, WM_USER + 7, 0, 0);
        ended = true;
    });
    for (int round = 0; round < 3; ++round) {
        view->LoadDirectory();
        WaitItems(*view, 2);
        // Makes sure that the ClearAll below has a running worker to stop in each round.
        EXPECT_TRUE(view->loading);
        view->ClearAll();
    }
    sending = false;
    // Its last send waits for an answer from the loop.
    while (!ended)
        headless::Pump();
    // Joined only once ended is set. An earlier join would block this thread while the other still
    // waits for it to answer.
    other.join();
    g_stoppingView = nullptr;
    // The zero below means something only if messages really arrived, which this check proves.
    EXPECT_GT(g_answered.load(), 0) << "the other thread's messages are answered in the loop";
    EXPECT_EQ(g_answeredWhileStopping.load(), 0) << "a stop answered another thread's message";
    DestroyWindow(counter);
}

TEST_F(ImageViewOnWindow, ASkinColourStopsTheLoadThenRemakesTheThumbnailsOnIt)
{
    const std::string dir = ManyPictures("reskin", kMany, 0xFFFF00);
    WritePng(SkinDir() + "/tile.png", 100, 100, 0x102030);
    HostWindow host;
    auto* view = AddView(host, {{"dir", dir.c_str()}, {"background-image", "tile.png"}});
    host.Show(true);
    char path[512] = "";
    LVBKIMAGE image;
    image.pszImage = path;
    image.cchImageMax = sizeof path;
    // The view must give back the tile's full path in the skin directory, not the bare name from
    // the attribute.
    ASSERT_TRUE(view->GetBkImage(&image));
    EXPECT_EQ(std::string(path), SkinDir() + "/tile.png");
    EXPECT_TRUE(image.ulFlags & LVBKIF_STYLE_TILE);

    // A skin without a colour for the view reads nothing again.
    view->LoadSkin(true, true);
    EXPECT_FALSE(view->loading);

    view->LoadDirectory();
    WaitItems(*view, 2);
    ASSERT_TRUE(view->loading);
    // 1600 x 1200 is scaled to 100 x 75 and centred in 100 x 100, so about 12 rows above it show
    // the ground and the corner pixel tells its colour.
    EXPECT_EQ(ThumbnailPixel(*view, 0, 0, 0), kWhite) << "a 4:3 photograph leaves the top rows to the background";

    UCss* saved = g_SkinCss;
    UCss css;
    std::istringstream sheet("imageview {\nbackground-color: rgb(0,0,0);\n}\n");
    css.load(sheet);
    g_SkinCss = &css;
    view->LoadSkin(true, true);
    // Put back right after the call, before any check can leave the test, because css is a local
    // that the global must not outlive.
    g_SkinCss = saved;
    EXPECT_LE(CZyListCtrl_ImageView::RunningWorkers(), 1);
    EXPECT_EQ(view->backgroundColor, 0u);
    EXPECT_EQ(view->GetBkColor(), 0u);
    ASSERT_TRUE(view->loading) << "the directory is read again";
    // The old thumbnails stay until the worker has listed the directory again.
    PumpWhile([&] { return view->loading && !(view->ItemCount() > 0 && ThumbnailPixel(*view, 0, 0, 0) == RGB(0, 0, 0)); });
    // The wait above also ends when the load does or time runs out, so the item and its corner
    // colour are checked again here.
    ASSERT_GE(view->ItemCount(), 1);
    EXPECT_EQ(ThumbnailPixel(*view, 0, 0, 0), RGB(0, 0, 0));
    // On the new colour, the same (striped yellow) picture.
    const COLORREF middle = ThumbnailPixel(*view, 0, 50, 50);
    // Wide bounds, since the stripes and JPEG blur the yellow. They still rule out the grounds:
    // black has no red, and white has full blue.
    EXPECT_GT(GetRValue(middle), 100);
    EXPECT_LT(GetBValue(middle), 40);
    // Stops the second load instead of letting it go through the remaining pictures.
    view->ClearAll();
}

TEST_F(ImageViewOnWindow, AStraySendOfTheHandOverMessageChangesNothing)
{
    HostWindow host;
    auto* view = AddView(host);
    host.Show(true);
    // No load was started, so there is no worker behind this message; it has to be answered with 0
    // and add no item.
    EXPECT_EQ(view->SendMessage(CZyListCtrl_ImageView::kHandOver, 0, 0), 0);
    EXPECT_EQ(view->GetItemCount(), 0);
}

}  // namespace
