/*
 * Filters records by level and turns them into text. Accept has to run before FormatRecord,
 * because it stamps the sequence number that layouts 0 and 1 print.
 */
#include "app/CLogHandler.h"

#include <ctime>

bool CLogHandler::Accept(CLogRecord& record)
{
    // LOG_OFF needs its own test: a record of level 8 is not below a threshold of 8 and would
    // otherwise pass.
    if (m_level == LOG_OFF || record.level < m_level)
        return false;
    // The number counts this handler's accepted records and overwrites the one an earlier handler
    // stamped on the same record.
    record.sequence = m_sequence++;
    return true;
}

CString CLogHandler::FormatTime(const _timeb& time)
{
    tm local{};
    localtime_r(&time.time, &local);
    char text[64];
    // On a result of 0 the buffer's content is unspecified, so it is made an empty string.
    if (std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S.", &local) == 0)
        text[0] = '\0';
    CString result(text);
    result.AppendFormat("%u", static_cast<unsigned>(time.millitm));
    return result;
}

CString CLogHandler::FormatRecord(const CLogRecord& r, int format)
{
    CString text;
    const CString time = FormatTime(r.time);
    const char* level = CLogRecord::LevelName(r.level);
    switch (format) {
    case 0:
        text.Format("\nLogger name: %s\nLevel: %s\nTime: %s\nSequence: %d\nSource file: %s\nSource line: %d\n"
                    "Thread ID: %lu\nProcess ID: %lu\nMessage: %s\n",
                    r.loggerName.GetString(), level, time.GetString(), r.sequence, r.sourceFile.GetString(),
                    r.sourceLine, r.threadId, r.processId, r.message.GetString());
        break;
    case 1:
        text.Format("Level: %s\tTime: %s\tSequence: %d\tThread ID: %lu\tProcess ID: %lu\tMessage: %s\n", level,
                    time.GetString(), r.sequence, r.threadId, r.processId, r.message.GetString());
        break;
    case 2:
        text.Format("[%s]\t:\t %s\n", time.GetString(), r.message.GetString());
        break;
    default:
        break;
    }
    return text;
}
