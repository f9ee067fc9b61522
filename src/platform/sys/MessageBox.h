#pragma once
// Modal message boxes. On the headless backend (and until a display backend
// draws them) every box is answered by a policy and recorded, so tests can
// read what the library showed; SARVO_MSGBOX=stderr also prints each box.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Shows a box and returns the ID of the button that closed it.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
int AfxMessageBox(const char* text, UINT type = MB_OK);

namespace sarvo {

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
    int result = 0;
};

// Answers boxes without showing them. The default policy presses the default
// button (MB_DEFBUTTONn of the button set).
using MessageBoxPolicy = std::function<int(const MessageBoxRecord&)>;
void SetMessageBoxPolicy(MessageBoxPolicy policy);  // empty: default policy
const std::vector<MessageBoxRecord>& MessageBoxLog();
void ClearMessageBoxLog();
int DefaultMessageBoxAnswer(UINT type);

// Set by a display backend that draws real boxes; null means the policy
// answers, and so does a presenter that returns 0 (it showed nothing).
using MessageBoxPresenter = std::function<int(const MessageBoxRecord&)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

// While one lives, boxes of the thread that made it are answered by their
// default button and collected here: neither shown, nor logged, nor given to
// the policy. For work whose messages are reported later, or not at all.
class MessageBoxCapture {
public:
    MessageBoxCapture();
    ~MessageBoxCapture();
    MessageBoxCapture(const MessageBoxCapture&) = delete;
    MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;
    const std::vector<MessageBoxRecord>& Boxes() const { return boxes; }

private:
    std::vector<MessageBoxRecord> boxes;
    MessageBoxCapture* outer = nullptr;
    friend int ::MessageBox(HWND, const char*, const char*, UINT);
};

}  // namespace sarvo
