#pragma once
// Appends records to base_YYYY_M_D_N.log (N the handler's file index, moved on
// whenever the file has reached the size limit), or writes them to standard
// error. A file is open only while one record is written, in one write.

#include "app/CLogHandler.h"

class CFileLogHandler : public CLogHandler {
public:
    // A maximum size of 0 means no limit.
    CFileLogHandler(int level, CString basePath, unsigned long maxSize, int toStderr);

    int publish(CLogRecord& record) override;

    // The file the next record would go to (today's date, current index).
    CString CurrentFileName() const;
    int GetFileIndex() const { return m_fileIndex; }

private:
    CString m_basePath;
    unsigned long m_maxSize;
    int m_stderr;
    int m_fileIndex = 0;
};
