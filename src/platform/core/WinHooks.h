#pragma once
// Message-filter hooks: a chain per thread that the modal loops of the
// platform (the menu loop) pass each message they take to before handling
// it. The most recently installed hook runs first; a nonzero answer
// swallows the message.

#include "platform/core/WinStructs.h"
#include "platform/core/WinTypes.h"

SARVO_DECLARE_HANDLE(HHOOK);
typedef LRESULT (*HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

#define WH_MSGFILTER (-1)
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6
#define MSGF_USER 4096

// Only WH_MSGFILTER on a thread of this process (0: the calling one); other kinds fail.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// Runs the hooks after hook in the chain (of the calling thread); 0 when none answers.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Runs the calling thread's chain on msg (lParam of each hook); true when a hook swallowed it.
BOOL CallMsgFilter(LPMSG msg, int code);
