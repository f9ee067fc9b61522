#pragma once
// The pictures of one directory as a grid of thumbnails with captions; the
// directory is read and the thumbnails made on a worker thread.
//
// The worker never touches the list: it stages each change in a hand-over
// slot and sends the list kHandOver, so every change runs on the
// user-interface thread while the worker waits. Stopping the worker (a new
// load, ClearAll, a skin change, destruction) answers only the worker's own
// messages while it waits, so no input, timer or script runs half-way.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controls/CThumbnailList.h"
#include "controls/CZyControl.h"
#include "platform/gfx/CImageList.h"

class CZyListCtrl_ImageView : public CZyControl<CThumbnailList> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 25;
    // Sent by the worker to the list; wParam and lParam are unused (the
    // change waits in the hand-over slot, so a stray send finds nothing).
    static constexpr UINT kHandOver = WM_APP + 0x1D6;

    CZyListCtrl_ImageView();
    ~CZyListCtrl_ImageView() override;

    int preCreateControl() override;
    using CZyWidget::LoadSkin;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int RefreshLanguage() override;
    int CreateScriptObject() override;

    // The image format code for a file name by its ending, 0 when the name is
    // not a picture.
    static int ImageFormatOf(const std::string& fileName);

    struct PictureFile {
        std::string name;  // as on disk
        std::string key;   // lower-cased: the ending, the order and the caption
    };
    // The picture files of a directory (no directories, no names that are not
    // UTF-8), by key, then by name. Empty when it cannot be read.
    static std::vector<PictureFile> ListPictures(const std::string& directoryPath);
    // Worker threads of image views running in the process.
    static int RunningWorkers();

    // The directory to read: absolute as given, else under the application's.
    std::string DirectoryPath() const;
    // Stops a running worker, then starts one on the directory (none for "NULL").
    void LoadDirectory();
    // "SetDir": the directory, then a load.
    void SetDirectory(const std::string& dir);
    // Stops a running worker, then empties the list and its images.
    void ClearAll();
    // The full path of an item's picture, "" when there is no such item.
    std::string PicturePath(int item) const;
    int ItemCount() const { return static_cast<int>(m_records.size()); }
    const std::string& Caption(int item) const;

    std::string directory = "NULL";  // "NULL": no directory
    std::string viewStyle = "icon";
    int thumbnailWidth = 100;
    int thumbnailHeight = 100;
    bool translateCaptions = false;
    COLORREF backgroundColor = 0xFFFFFF;
    std::string clickFunction;
    bool loading = false;
    bool stopRequest = false;
    int lastClickedItem = -1;

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
    void OnLayoutMoved() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnDestroy() override;

private:
    struct Record {
        std::string name;
        std::string key;
        std::string caption;
    };
    // One change the worker hands to the user-interface thread.
    struct Step {
        enum Kind { Reset, Add, Finish } kind = Reset;
        int count = 0;  // Reset: pictures found
        int index = 0;  // Add: the item's number
        PictureFile file;
        std::unique_ptr<class CxImage> thumbnail;
    };
    struct Job {
        HWND list = nullptr;
        std::string path;
        int width = 0;
        int height = 0;
        COLORREF background = 0;
    };

    void StartWorker();
    void StopWorker();
    void RunWorker(const Job& job);
    // Worker side: false when the list is gone.
    bool HandOver(HWND list, std::unique_ptr<Step> step);
    // User-interface side.
    void Apply(Step& step);
    void EmptyList();
    std::string CaptionFor(const std::string& key) const;

    CImageList m_images;
    std::vector<Record> m_records;

    std::thread m_worker;
    std::atomic<DWORD> m_workerThread{0};
    std::atomic<bool> m_workerDone{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_handLock;
    std::unique_ptr<Step> m_staged;
    // Set while a load is under way; a request made meanwhile only marks
    // itself pending, and the running load starts the last one.
    bool m_inLoad = false;
    bool m_loadPending = false;
    bool m_destroying = false;
};
