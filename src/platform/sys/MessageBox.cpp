/*
 * Answers message boxes and keeps a log of them. A box goes first to the calling thread's capture,
 * if there is one, and ends there. Otherwise the presenter may show it, and when that gives 0 the
 * policy or the default button answers. The policy, presenter and log are shared by all threads
 * under one mutex, while captures belong to a thread and need no lock.
 */
#include "platform/sys/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/sys/Path.h"
#include "platform/sys/Process.h"

namespace {

// The innermost capture alive on this thread, or null. It is not owned here: the capture objects
// set and restore it themselves.
thread_local sarvo::MessageBoxCapture* t_capture = nullptr;

// The mutex guards the other three members when they are set, copied, appended to or cleared.
struct BoxState {
    std::mutex mutex;
    sarvo::MessageBoxPolicy policy;
    sarvo::MessageBoxPresenter presenter;
    std::vector<sarvo::MessageBoxRecord> log;
};

BoxState& State()
{
    static BoxState* state = new BoxState;  // outlives every static destructor
    return *state;
}

// Button names for the stderr line only; a type outside the known sets reads as "OK", matching the
// answer chosen for it.
const char* ButtonNames(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return "OK Cancel";
    case MB_ABORTRETRYIGNORE: return "Abort Retry Ignore";
    case MB_YESNOCANCEL: return "Yes No Cancel";
    case MB_YESNO: return "Yes No";
    case MB_RETRYCANCEL: return "Retry Cancel";
    default: return "OK";
    }
}

}  // namespace

namespace sarvo {

// The arrays list the buttons in screen order, since MB_DEFBUTTONn counts positions in them.
int DefaultMessageBoxAnswer(UINT type)
{
    static const int ok[] = {IDOK};
    static const int okCancel[] = {IDOK, IDCANCEL};
    static const int abortRetryIgnore[] = {IDABORT, IDRETRY, IDIGNORE};
    static const int yesNoCancel[] = {IDYES, IDNO, IDCANCEL};
    static const int yesNo[] = {IDYES, IDNO};
    static const int retryCancel[] = {IDRETRY, IDCANCEL};
    const int* buttons = ok;
    int count = 1;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = okCancel; count = 2; break;
    case MB_ABORTRETRYIGNORE: buttons = abortRetryIgnore; count = 3; break;
    case MB_YESNOCANCEL: buttons = yesNoCancel; count = 3; break;
    case MB_YESNO: buttons = yesNo; count = 2; break;
    case MB_RETRYCANCEL: buttons = retryCancel; count = 2; break;
    default: break;
    }
    // A default button beyond the set falls back to the first, as on screen.
    const int wanted = static_cast<int>((type & MB_DEFMASK) >> 8);
    // MB_YESNO with MB_DEFBUTTON2 gives wanted 1 and so IDNO. MB_OK with MB_DEFBUTTON3 gives 2,
    // beyond its single button, and so IDOK.
    return buttons[wanted < count ? wanted : 0];
}

void SetMessageBoxPolicy(MessageBoxPolicy policy)
{
    BoxState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.policy = std::move(policy);
}

// Returns the live log without taking the lock, so the caller must not read it while another
// thread may add a box or clear it.
const std::vector<MessageBoxRecord>& MessageBoxLog() { return State().log; }

void ClearMessageBoxLog()
{
    BoxState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.log.clear();
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    BoxState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.presenter = std::move(presenter);
}

// Captures nest: each remembers the one it covers and the destructor puts that back, so they must
// end in reverse order on the thread that made them.
MessageBoxCapture::MessageBoxCapture() : outer(t_capture) { t_capture = this; }

MessageBoxCapture::~MessageBoxCapture() { t_capture = outer; }

}  // namespace sarvo

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    sarvo::MessageBoxRecord record;
    record.owner = owner;
    record.text = text ? text : "";
    // Only a null caption becomes "Error"; an empty one stays empty.
    record.caption = caption ? caption : "Error";
    record.type = type;
    // Returns before the shared state is touched, so a captured box reaches neither the log nor
    // stderr.
    if (sarvo::MessageBoxCapture* capture = t_capture) {
        record.result = sarvo::DefaultMessageBoxAnswer(type);
        capture->boxes.push_back(record);
        return record.result;
    }

    BoxState& s = State();
    sarvo::MessageBoxPolicy policy;
    sarvo::MessageBoxPresenter presenter;
    {
        // Works on copies, so either can be replaced while this box is still waiting for its
        // answer.
        std::lock_guard<std::mutex> lock(s.mutex);
        policy = s.policy;
        presenter = s.presenter;
    }
    // The answer comes without the lock held: a presenter runs a modal loop,
    // and a policy may itself look at the log.
    // A presenter answering 0 did not show the box (the headless backend).
    if (presenter)
        record.result = presenter(record);
    // The result starts at 0, so this also covers having no presenter at all.
    if (record.result == 0)
        record.result = policy ? policy(record) : sarvo::DefaultMessageBoxAnswer(type);

    if (const char* mode = std::getenv("SARVO_MSGBOX"); mode && std::strcmp(mode, "stderr") == 0)
        std::fprintf(stderr, "[message box] %s: %s [%s] -> %d\n", record.caption.c_str(), record.text.c_str(),
                     ButtonNames(type), record.result);

    // Logged only once answered. A box opened from within the presenter's loop therefore stands in
    // the log before the box it interrupted.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.log.push_back(record);
    return record.result;
}

int AfxMessageBox(const char* text, UINT type)
{
    // The framework titles its boxes with the application's name.
    const std::string caption = sarvo::PathFileName(sarvo::ExecutablePath());
    return MessageBox(nullptr, text, caption.c_str(), type);
}
