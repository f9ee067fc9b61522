#pragma once
// A named logger that hands each record to up to 128 handlers, in slot order.
// It does not own its handlers.

#include "app/CLogHandler.h"
#include "platform/core/CString.h"

class CLogger {
public:
    static constexpr int kMaxHandlers = 128;

    explicit CLogger(CString name);

    // Ignored when the handler is already there or every slot is taken.
    void AddHandler(CLogHandler* handler);
    void Log(int level, CString sourceFile, int sourceLine, CString message);

    const CString& GetName() const { return m_name; }
    int HandlerCount() const;

private:
    CString m_name;
    CLogHandler* m_handlers[kMaxHandlers] = {};
};
