#pragma once
// The wait cursor while the object lives (through the application's count,
// so nested ones restore the cursor only when the outermost ends).

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();  // shows the wait cursor again after something changed it
};
