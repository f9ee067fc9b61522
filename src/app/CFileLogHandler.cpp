/*
 * Writes accepted records one at a time, to standard error or to a log file named by date and
 * index. The index only moves forward and is kept when the date changes, so a handler that has
 * reached index 2 starts the next day's files at 2.
 */
#include "app/CFileLogHandler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/sys/Path.h"
#include "platform/sys/RegularFile.h"

CFileLogHandler::CFileLogHandler(int level, CString basePath, unsigned long maxSize, int toStderr)
    : CLogHandler(level), m_basePath(std::move(basePath)), m_maxSize(maxSize), m_stderr(toStderr)
{
}

CString CFileLogHandler::CurrentFileName() const
{
    const time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    CString name;
    // tm_year counts from 1900 and tm_mon from 0, so base "app" on 5 March 2024 with index 0 gives
    // app_2024_3_5_0.log.
    name.Format("%s_%d_%d_%d_%d.log", m_basePath.GetString(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                m_fileIndex);
    return name;
}

int CFileLogHandler::publish(CLogRecord& record)
{
    // Accept uses up a sequence number here, so a record whose output fails later leaves a gap.
    if (!Accept(record))
        return 1;

    int fd = STDERR_FILENO;
    if (!m_stderr) {
        for (;;) {
            const std::string path = sarvo::ToNativePath(CurrentFileName().str());
            // A pipe without reader or a device is no log file.
            fd = sarvo::OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, 0666);
            if (fd < 0)
                return 0;
            struct stat st {};
            if (fstat(fd, &st) != 0) {
                close(fd);
                return 0;
            }
            // Size is checked before writing: with a limit of 100, a file of 99 bytes still takes
            // a whole record, and one of 100 is passed over.
            if (m_maxSize == 0 || static_cast<unsigned long>(st.st_size) < m_maxSize)
                break;
            close(fd);
            ++m_fileIndex;
        }
    }

    const CString text = FormatRecord(record, m_format);
    ssize_t written;
    // EINTR means nothing was written yet, so repeating cannot duplicate text.
    do {
        written = write(fd, text.GetString(), static_cast<size_t>(text.GetLength()));
    } while (written < 0 && errno == EINTR);
    if (!m_stderr)
        close(fd);
    return written == text.GetLength() ? 1 : 0;
}
