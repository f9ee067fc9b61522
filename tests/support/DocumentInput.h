#pragma once
// Widgets of a running document root by id, and clicks on them through the
// headless display's input path.

#include "platform/backend/headless/HeadlessTest.h"
#include "platform/core/CWnd.h"
#include "xul/CZySingleXul.h"
#include "xul/CZyXul2.h"

namespace sarvo::test {

// The widget of the main document with that id, when it is a T.
template <class T>
T* Node(CZyXul2& root, const char* id)
{
    CZySingleXul* document = root.getRoot();
    return document ? dynamic_cast<T*>(document->GetNode(id)) : nullptr;
}

// A click in the middle of the window. The pointer comes from its corner:
// it may rest where an earlier run clicked, and then no move would reach it.
inline void ClickOn(CWnd& w)
{
    CRect r;
    w.GetWindowRect(&r);
    sarvo::headless::MouseMove(r.left + 1, r.top + 1);
    sarvo::headless::MouseMove(r.left + r.Width() / 2, r.top + r.Height() / 2);
    sarvo::headless::Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
}

}  // namespace sarvo::test
