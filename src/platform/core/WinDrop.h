#pragma once
// Files dropped on a window from another application. A window takes drops
// when it has WS_EX_ACCEPTFILES (DragAcceptFiles sets and clears it). A drop
// goes to the deepest window under the pointer that takes drops, or to its
// nearest ancestor that does; with none it is ignored. That window gets
// WM_DROPFILES, posted with the input, wParam an HDROP, lParam 0. The HDROP
// lives until DragFinish, or at the latest until the window is destroyed.

#include <string>

#include "platform/core/WinTypes.h"

SARVO_DECLARE_HANDLE(HDROP);

// index 0xFFFFFFFF: the number of files. Otherwise the length in bytes of
// path number index (UTF-8, whole, without the terminating zero) when buffer
// is null; else the path copied into buffer, cut to size - 1 bytes on a
// character boundary and zero-terminated, returning the bytes copied. 0 for
// an unknown handle or index.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The drop point in the receiving window's client coordinates; TRUE when it
// lies in the client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
// Frees the drop; its handle is never valid again.
void DragFinish(HDROP drop);

namespace sarvo {
// Path number index of a drop, whole; empty for an unknown handle or index.
std::string DragQueryPath(HDROP drop, UINT index);
}  // namespace sarvo
