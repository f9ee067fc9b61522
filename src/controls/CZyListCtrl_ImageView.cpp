/*
 * Shows a directory's pictures as a thumbnail list filled by a background thread. LoadDirectory
 * ends the previous worker and starts one with its own copy of the settings; it lists the files,
 * scales them and passes on a reset, a step for each finished thumbnail and a closing step.
 * WindowProc takes the steps from the shared slot, and Apply changes the native list, the image
 * list and m_records together. Item number, image number and record index are the same value, so
 * captions and paths are looked up by item number.
 */
#include "controls/CZyListCtrl_ImageView.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "controls/ZyControl.h"
#include "frame/Sarvo.h"
#include "lang/CZyLanguage.h"
#include "platform/core/WinApi.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CRgn.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Path.h"
#include "platform/sys/Process.h"
#include "platform/sys/Utf8Fit.h"
#include "window/CxImage.h"
#include "window/CZyTools.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

namespace {

struct Ending {
    const char* ending;
    int format;
};

// wbmp comes before bmp so that a .wbmp file is not read as a bitmap.
const Ending kEndings[] = {
    {"wbmp", 9}, {"bmp", 1}, {"gif", 2}, {"jpg", 3}, {"jpeg", 3}, {"png", 4}, {"ico", 5},
    {"tif", 6},  {"tiff", 6}, {"tga", 7}, {"pcx", 8}, {"wmf", 10}, {"emf", 10}, {"j2k", 11},
    {"jp2", 11}, {"j2c", 12}, {"jpc", 12}, {"pgx", 13}, {"pnm", 14}, {"pgm", 14}, {"ppm", 14},
    {"ras", 15},
};

constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | CThumbnailList::kSingleSelection |
                             CThumbnailList::kShowSelectionAlways;  // 0x5402000C with the icon layout
// Any value re-flows the grid; this is the one the view has always passed.
constexpr UINT kArrangeCode = 7;

// Counted up in StartWorker before the thread exists and down near the end of RunWorker, so a
// thread that is not scheduled yet is already counted.
std::atomic<int> s_runningWorkers{0};

}  // namespace

CZyListCtrl_ImageView::CZyListCtrl_ImageView()
{
    styleSelector = "imageview";
}

CZyListCtrl_ImageView::~CZyListCtrl_ImageView()
{
    // Set before the wait: a step still on its way is then refused with 0, which ends the worker's
    // loop, and LoadDirectory starts no new one. The thread uses this object, so it must be joined
    // before the members go.
    m_destroying = true;
    StopWorker();
    // The list must not keep drawing from the image list that goes with this object.
    if (HasWindow())
        SetImageList(static_cast<HIMAGELIST>(nullptr), LVSIL_NORMAL);
}

int CZyListCtrl_ImageView::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    // A missing attribute leaves "NULL" in place, which LoadDirectory takes as no directory.
    if (find_Properties("dir"))
        directory = ZyProps::Text(*this, "dir");
    if (find_Properties("style"))
        viewStyle = ZyProps::Text(*this, "style");
    ZyProps::NumberIfNotEmpty(*this, "imageWidth", thumbnailWidth);
    ZyProps::NumberIfNotEmpty(*this, "imageHeight", thumbnailHeight);
    translateCaptions = ZyProps::IsTrue(*this, "multilang_comment");
    ZyProps::ColorIfNotEmpty(*this, "background-color", backgroundColor);
    clickFunction = ZyProps::Text(*this, "onclick");
    return 0;
}

// Compares the end of the lower-cased name with the table in order and takes the first match:
// "Photo.JPG" becomes "photo.jpg" and gives 3.
int CZyListCtrl_ImageView::ImageFormatOf(const std::string& fileName)
{
    std::string lower = fileName;
    CZyTools::LowCase(lower);
    for (const Ending& e : kEndings) {
        std::string ending = e.ending;
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // name shorter than the ending.
        if (lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
            return e.format;
    }
    return 0;
}

std::vector<CZyListCtrl_ImageView::PictureFile> CZyListCtrl_ImageView::ListPictures(const std::string& directoryPath)
{
    std::vector<PictureFile> files;
    DIR* dir = opendir(sarvo::ToNativePath(directoryPath).c_str());
    // An unreadable directory counts as an empty one: the worker still sends its reset, with a
    // count of 0, and the old items disappear.
    if (!dir)
        return files;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !sarvo::IsValidUtf8(name))
            continue;
        PictureFile file{name, name};
        CZyTools::LowCase(file.key);
        if (ImageFormatOf(file.key) == 0)
            continue;
        // Directories are left out whatever their names; links count as what they name.
        struct stat info;
        // With flags 0 the call follows links, so a link whose target is gone fails here and is
        // left out.
        if (fstatat(dirfd(dir), entry->d_name, &info, 0) != 0 || S_ISDIR(info.st_mode))
            continue;
        files.push_back(std::move(file));
    }
    closedir(dir);
    // The order ignores case, and the name on disk breaks ties: "A.png" and "a.png" share the key
    // "a.png", and "A.png" comes first. Without the second comparison their order would depend on
    // readdir.
    std::sort(files.begin(), files.end(), [](const PictureFile& a, const PictureFile& b) {
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    return files;
}

int CZyListCtrl_ImageView::RunningWorkers() { return s_runningWorkers.load(); }

std::string CZyListCtrl_ImageView::DirectoryPath() const { return ZyControl::AppFile(directory); }

bool CZyListCtrl_ImageView::CreateNative(CWnd* parentWindow, const RECT& rect)
{
    // Only the exact word "list" selects the list layout; any other text gives icons.
    const DWORD layout = viewStyle == "list" ? kListLayout : kIconLayout;
    const DWORD exStyle = ZyProps::IsTrue(*this, "border") ? WS_EX_CLIENTEDGE : 0;
    if (!CreateEx(exStyle, kViewStyle | layout, rect, parentWindow, id))
        return false;
    SetBkColor(backgroundColor);
    SetTextBkColor(CLR_NONE);
    // The lower bound of 1 keeps a size of zero or less from reaching the image list.
    m_images.Create(std::max(thumbnailWidth, 1), std::max(thumbnailHeight, 1), ILC_COLOR24, 0, 1);
    SetImageList(&m_images, LVSIL_NORMAL);
    return true;
}

void CZyListCtrl_ImageView::OnLayoutMoved()
{
    // The list paints its own rectangle: the parent's relayout need not.
    if (auto* region = parent ? static_cast<CRgn*>(parent->getInvalidateRgn()) : nullptr) {
        // Edges, not sizes: a view at 10,20 that is 100 wide and 25 high takes out 10 to 110
        // across and 20 to 45 down.
        CRgn own;
        own.CreateRectRgn(left, top, left + width, top + height);
        region->CombineRgn(region, &own, RGN_DIFF);
    }
    Arrange(kArrangeCode);
}

int CZyListCtrl_ImageView::LoadSkin(bool, bool)
{
    if (!HasWindow())
        return 0;
    if (find_Properties("background-image")) {
        const std::string file = ZyProps::SkinFile(Get("background-image", false));
        SetBkImage(file.c_str(), TRUE);
    }
    COLORREF skinColor = 0;
    if (ZyProps::SkinColor(*this, "background-color", skinColor)) {
        // The worker reads the colour: it stops before the colour changes.
        StopWorker();
        backgroundColor = skinColor;
        SetBkColor(backgroundColor);
        // The background colour is the canvas the thumbnails are made on, so a skin colour means
        // making them again. The worker is already joined, so the stop inside the load returns at
        // once.
        LoadDirectory();
    }
    return 0;
}

std::string CZyListCtrl_ImageView::CaptionFor(const std::string& key) const
{
    // Built from the lower-cased key, so "Holiday.JPG" is looked up and shown as "holiday".
    std::string caption = CZyTools::GetFileNameNoExt(key.c_str());
    if (translateCaptions && g_Language) {
        // Without a language the table gives nothing: the name stays.
        const std::string text = g_Language->GetString(caption);
        if (!text.empty())
            caption = text;
    }
    return caption;
}

int CZyListCtrl_ImageView::RefreshLanguage()
{
    if (translateCaptions && HasWindow()) {
        for (size_t i = 0; i < m_records.size(); ++i) {
            // Starts from the key again, not from the current caption; otherwise a second switch
            // would look up text that is already translated.
            m_records[i].caption = CaptionFor(m_records[i].key);
            SetItemText(static_cast<int>(i), 0, m_records[i].caption.c_str());
        }
    }
    return CZyControl<CThumbnailList>::RefreshLanguage();
}

// The reference points into m_records, so it holds only until the list is next changed; a number
// out of range gives a shared empty string.
const std::string& CZyListCtrl_ImageView::Caption(int item) const
{
    static const std::string kNone;
    return item >= 0 && item < ItemCount() ? m_records[static_cast<size_t>(item)].caption : kNone;
}

std::string CZyListCtrl_ImageView::PicturePath(int item) const
{
    if (item < 0 || item >= ItemCount())
        return "";
    // Uses the name as on disk: the lower-cased key may name no file where case matters.
    return sarvo::JoinPath(DirectoryPath(), m_records[static_cast<size_t>(item)].name);
}

void CZyListCtrl_ImageView::SetDirectory(const std::string& dir)
{
    directory = dir;
    LoadDirectory();
}

void CZyListCtrl_ImageView::LoadDirectory()
{
    m_loadPending = true;
    if (m_inLoad)
        return;
    m_inLoad = true;
    while (m_loadPending && !m_destroying) {
        // Cleared before the wait in StopWorker, so a request that arrives during the wait sets it
        // again and the loop runs once more with the newest directory.
        m_loadPending = false;
        StopWorker();
        if (directory != "NULL" && HasWindow())
            StartWorker();
    }
    m_inLoad = false;
}

void CZyListCtrl_ImageView::ClearAll()
{
    // The worker has to end first, or its next step would put an item back into the emptied list.
    StopWorker();
    EmptyList();
}

void CZyListCtrl_ImageView::EmptyList()
{
    // Item numbers start again at 0. If the last click was on item 0, keeping that number would
    // make the first click on the new item 0 count as a repeat.
    lastClickedItem = -1;
    m_records.clear();
    if (!HasWindow())
        return;
    // An index of -1 removes all images.
    m_images.Remove(-1);
    if (GetItemCount() > 0)
        DeleteAllItems();
}

// --- the worker ---------------------------------------------------------

void CZyListCtrl_ImageView::StartWorker()
{
    // Copies, so a later change of directory or size does not reach a worker that is already
    // running.
    Job job{m_hWnd, DirectoryPath(), thumbnailWidth, thumbnailHeight, backgroundColor};
    m_stop = false;
    // Must be reset before the thread starts: left true from the last run, it would let StopWorker
    // go straight to join while the worker waits for an answer, and both would wait for ever.
    m_workerDone = false;
    m_workerThread = 0;
    loading = true;
    stopRequest = false;
    ++s_runningWorkers;
    m_worker = std::thread([this, job] { RunWorker(job); });
}

void CZyListCtrl_ImageView::StopWorker()
{
    // Nothing to do when no worker was started or it was joined before. A worker that finished by
    // itself is still joinable and is joined here, which std::thread requires before m_worker is
    // assigned again.
    if (!m_worker.joinable())
        return;
    m_stop = true;
    stopRequest = true;
    // Only the worker's own messages are answered meanwhile.
    for (;;) {
        // The worker may be blocked in SendMessage until this thread answers, so a plain join
        // could deadlock. The id is 0 until RunWorker has stored it, and until then the loop only
        // yields.
        const DWORD thread = m_workerThread.load();
        if (thread)
            ::ReplySentMessagesFrom(thread);
        if (m_workerDone.load())
            break;
        if (thread)
            ::WaitSentMessageFrom(thread, 5);
        else
            std::this_thread::yield();
    }
    m_worker.join();
    loading = false;
    stopRequest = false;
}

bool CZyListCtrl_ImageView::HandOver(HWND list, std::unique_ptr<Step> step)
{
    {
        // The lock covers the staging only. WindowProc takes the same lock on the other thread, so
        // holding it across SendMessage would block both.
        std::lock_guard<std::mutex> guard(m_handLock);
        m_staged = std::move(step);
    }
    // Returns once the window procedure has finished with the step. Only an applied step answers
    // 1; a refused one answers 0.
    const bool taken = ::SendMessage(list, kHandOver, 0, 0) == 1;
    std::lock_guard<std::mutex> guard(m_handLock);
    // A refused step may still lie in the slot; it is dropped here.
    m_staged.reset();
    return taken;
}

void CZyListCtrl_ImageView::RunWorker(const Job& job)
{
    m_workerThread = ::GetCurrentThreadId();
    std::vector<PictureFile> files = ListPictures(job.path);
    auto reset = std::make_unique<Step>();
    reset->kind = Step::Reset;
    reset->count = static_cast<int>(files.size());
    bool alive = !m_stop && HandOver(job.list, std::move(reset));
    int shown = 0;
    const RGBQUAD canvas = CxImage::RGBtoRGBQUAD(job.background);
    for (size_t i = 0; alive && i < files.size() && !m_stop; ++i) {
        auto thumbnail = std::make_unique<CxImage>();
        const std::string path = sarvo::JoinPath(job.path, files[i].name);
        // A picture that cannot be read is skipped without advancing shown, so items stay without
        // gaps: if the second of three files fails, the others become items 0 and 1.
        if (!thumbnail->LoadFitting(path.c_str(), static_cast<DWORD>(ImageFormatOf(files[i].key)), job.width, job.height) ||
            !thumbnail->Thumbnail(job.width, job.height, canvas))
            continue;
        auto add = std::make_unique<Step>();
        add->kind = Step::Add;
        add->index = shown;
        add->file = std::move(files[i]);
        add->thumbnail = std::move(thumbnail);
        alive = HandOver(job.list, std::move(add));
        ++shown;
    }
    // Also reached when m_stop ended the loop, since alive then stays true; it is false once a
    // step was refused or when the stop came before the reset.
    if (alive) {
        auto finish = std::make_unique<Step>();
        finish->kind = Step::Finish;
        HandOver(job.list, std::move(finish));
    }
    --s_runningWorkers;
    // Stored last: StopWorker stops answering messages once it sees this, so no step may be sent
    // after it.
    m_workerDone = true;
}

void CZyListCtrl_ImageView::Apply(Step& step)
{
    switch (step.kind) {
    case Step::Reset:
        EmptyList();
        // Makes room for the whole directory at once, which is why the add step replaces an image
        // instead of appending one. Slots of skipped pictures at the end stay unused.
        m_images.SetImageCount(static_cast<UINT>(step.count));
        break;
    case Step::Add: {
        HBITMAP made = step.thumbnail->MakeBitmap();
        if (made) {
            m_images.Replace(step.index, CBitmap::FromHandle(made), nullptr);
            ::DeleteObject(made);
        }
        Record record{step.file.name, step.file.key, CaptionFor(step.file.key)};
        InsertItem(step.index, record.caption.c_str(), step.index);
        // The position is capped at the end of m_records, so the iterator stays in range.
        m_records.insert(m_records.begin() + std::min<size_t>(static_cast<size_t>(step.index), m_records.size()),
                         std::move(record));
        RedrawItems(step.index, step.index);
        break;
    }
    case Step::Finish:
        SetRedraw(TRUE);
        Invalidate(TRUE);
        loading = false;
        stopRequest = false;
        break;
    }
}

LRESULT CZyListCtrl_ImageView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kHandOver) {
        std::unique_ptr<Step> step;
        {
            std::lock_guard<std::mutex> guard(m_handLock);
            // Taken out under the lock but applied after it is released; the worker is waiting in
            // SendMessage, so nothing else uses the step.
            step = std::move(m_staged);
        }
        // Sent by anyone else, or while the window goes, it changes nothing.
        if (!step || m_destroying || !HasWindow())
            return 0;
        Apply(*step);
        return 1;
    }
    return CZyControl<CThumbnailList>::WindowProc(msg, wParam, lParam);
}

void CZyListCtrl_ImageView::OnDestroy()
{
    // The window may go before the widget (its parent destroyed first).
    m_destroying = true;
    // The worker sends to this window, so it has to end while the window can still answer.
    StopWorker();
    CZyControl<CThumbnailList>::OnDestroy();
}

BOOL CZyListCtrl_ImageView::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_NOTIFY && lParam && reinterpret_cast<NMHDR*>(lParam)->code == NM_CLICK) {
        if (result)
            *result = 0;
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        const int item = HitTest(click->ptAction);
        // A repeated click on the same item fires nothing, and a click beside the items does not
        // reset the memory: item 2, empty space, item 2 fires once.
        if (item == lastClickedItem || item < 0)
            return TRUE;
        lastClickedItem = item;
        const std::string path = PicturePath(item);
        // The handler may delete this view: nothing of it is touched after.
        const std::string function = clickFunction;
        if (!function.empty() && !path.empty())
            ZyScriptEvent::ImageViewClick.Fire(function, path);
        return TRUE;
    }
    return CZyControl<CThumbnailList>::OnChildNotify(msg, wParam, lParam, result);
}

int CZyListCtrl_ImageView::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::ListCtrlImageView, {});
}
