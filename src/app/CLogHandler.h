#pragma once
// Base of the log handlers: a threshold level, a count of the records it has
// published and the layout it writes them in.

#include "app/CLogRecord.h"
#include "platform/core/CString.h"

class CLogHandler {
public:
    explicit CLogHandler(int level = LOG_ALL) : m_level(level) {}
    virtual ~CLogHandler() = default;

    // 1 when published or skipped by level, 0 when the output failed.
    virtual int publish(CLogRecord& record) = 0;

    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    int GetFormat() const { return m_format; }
    void SetFormat(int format) { m_format = format; }
    int GetSequence() const { return m_sequence; }

    // The record in layout 0, 1 or 2; empty for any other layout.
    static CString FormatRecord(const CLogRecord& record, int format);
    // "%d/%m/%Y %H:%M:%S." and the milliseconds, in local time.
    static CString FormatTime(const _timeb& time);

protected:
    // Skips by level, or stamps the record with the next sequence number.
    bool Accept(CLogRecord& record);

    int m_level;
    int m_sequence = 0;
    int m_format = 0;
};
