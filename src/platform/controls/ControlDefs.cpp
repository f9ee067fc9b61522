// Registration of the native control classes declared in ControlDefs.h.

#include <mutex>

#include "platform/controls/ControlDefs.h"
#include "platform/controls/NativeButton.h"
#include "platform/controls/NativeEdit.h"
#include "platform/controls/NativeHeader.h"
#include "platform/controls/NativeListView.h"
#include "platform/controls/NativeListBox.h"
#include "platform/controls/NativeProgress.h"
#include "platform/controls/NativeStatic.h"
#include "platform/controls/NativeStatusBar.h"
#include "platform/controls/NativeTab.h"
#include "platform/controls/NativeToolbar.h"
#include "platform/controls/NativeTrackbar.h"
#include "platform/controls/NativeToolTip.h"
#include "platform/controls/NativeUpDown.h"
#include "platform/controls/NativeWebView.h"

namespace sarvo {

// Registers on the first call, then checks the class table on every call. The answer rests on the
// edit class alone, which stands for the whole set.
bool RegisterControlClasses()
{
    // Being local, the flag is usable even when another file's static initialiser calls in before
    // g_registered is set. Concurrent callers wait in call_once until the first has finished, so
    // none goes on with a half-registered set.
    static std::once_flag once;
    std::call_once(once, [] {
        // A new control class needs its own line here, or creating it by name finds no class.
        controls::NativeButton::Register();
        controls::NativeStatic::Register();
        controls::NativeEdit::Register();
        controls::NativeToolTip::Register();
        controls::NativeUpDown::Register();
        controls::NativeListBox::Register();
        controls::NativeProgress::Register();
        controls::NativeTrackbar::Register();
        controls::NativeStatusBar::Register();
        controls::NativeTab::Register();
        controls::NativeToolbar::Register();
        controls::NativeHeader::Register();
        controls::NativeListView::Register();
        controls::NativeWebView::Register();
    });
    // Only receives the lookup's output; its contents are not used.
    WNDCLASS wc;
    return ::GetClassInfo(nullptr, WC_EDIT, &wc) != FALSE;
}

namespace {

// The classes exist as soon as the library is loaded, as the system's own do.
const bool g_registered = RegisterControlClasses();

}  // namespace

}  // namespace sarvo
