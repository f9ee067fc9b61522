/*
 * Builds one record per call and offers it to the registered handlers in turn. They all get the
 * same object by reference, so each sees what earlier ones changed. Handlers are held as plain
 * pointers and must stay alive as long as the logger may log.
 */
#include "app/CLogger.h"

#include "platform/sys/Process.h"

CLogger::CLogger(CString name) : m_name(std::move(name)) {}

void CLogger::AddHandler(CLogHandler* handler)
{
    if (!handler)
        return;
    for (CLogHandler* h : m_handlers)
        if (h == handler)
            return;
    for (CLogHandler*& slot : m_handlers) {
        if (!slot) {
            slot = handler;
            return;
        }
    }
}

int CLogger::HandlerCount() const
{
    int count = 0;
    for (CLogHandler* h : m_handlers)
        count += h ? 1 : 0;
    return count;
}

void CLogger::Log(int level, CString sourceFile, int sourceLine, CString message)
{
    CLogRecord record;
    // Clamps to 0 to 8, so that LevelName knows the level: -3 becomes 0 and 12 becomes 8.
    record.level = level < LOG_ALL ? LOG_ALL : (level > LOG_OFF ? LOG_OFF : level);
    record.loggerName = m_name;
    record.message = std::move(message);
    _ftime(&record.time);
    record.sourceFile = std::move(sourceFile);
    record.sourceLine = sourceLine;
    record.threadId = GetCurrentThreadId();
    record.processId = GetCurrentProcessId();
    for (CLogHandler* h : m_handlers)
        if (h)
            h->publish(record);
}
