/*
 * Forwards the stream calls to C stdio on one FILE pointer, and answers with a failure or
 * end-of-file value when there is none. The m_owned flag, set when Open succeeds and cleared by
 * Close, decides whether closing calls fclose or just lets go of the pointer.
 */
#include "window/CxIOFile.h"

CxIOFile::CxIOFile(FILE* fp) : m_fp(fp) {}

CxIOFile::~CxIOFile()
{
    Close();
}

bool CxIOFile::Open(const char* filename, const char* mode)
{
    Close();
    if (!filename || !mode)
        return false;
    m_fp = fopen(filename, mode);
    m_owned = m_fp != nullptr;
    return m_fp != nullptr;
}

bool CxIOFile::Close()
{
    bool ok = true;
    if (m_fp && m_owned)
        ok = fclose(m_fp) == 0;
    m_fp = nullptr;
    m_owned = false;
    return ok;
}

size_t CxIOFile::Read(void* buffer, size_t size, size_t count)
{
    if (!m_fp || !buffer)
        return 0;
    return fread(buffer, size, count, m_fp);
}

size_t CxIOFile::Write(const void* buffer, size_t size, size_t count)
{
    if (!m_fp || !buffer)
        return 0;
    return fwrite(buffer, size, count, m_fp);
}

bool CxIOFile::Seek(long offset, int origin)
{
    return m_fp && fseek(m_fp, offset, origin) == 0;
}

long CxIOFile::Tell()
{
    return m_fp ? ftell(m_fp) : -1;
}

long CxIOFile::Size()
{
    if (!m_fp)
        return -1;
    // The length is measured by moving to the end, so the position is saved first and put back for
    // the next read or write.
    const long pos = ftell(m_fp);
    if (pos < 0 || fseek(m_fp, 0, SEEK_END) != 0)
        return -1;
    const long size = ftell(m_fp);
    fseek(m_fp, pos, SEEK_SET);
    return size;
}

bool CxIOFile::Flush()
{
    return m_fp && fflush(m_fp) == 0;
}

bool CxIOFile::Eof()
{
    return !m_fp || feof(m_fp) != 0;
}

long CxIOFile::Error()
{
    return m_fp ? ferror(m_fp) : -1;
}

bool CxIOFile::PutC(unsigned char c)
{
    return m_fp && fputc(c, m_fp) != EOF;
}

long CxIOFile::GetC()
{
    return m_fp ? getc(m_fp) : EOF;
}
