/*
 * Keeps a block of bytes and one read/write position, and refuses reads, writes and seeks while
 * closed. An ownership flag records whether the block belongs to the object or to the caller,
 * which decides who frees it and how it may grow. Write asks Reserve for room before copying, and
 * Open and Close drop the contents through Release.
 */
#include "window/CxMemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

CxMemFile::CxMemFile(BYTE* pBuffer, DWORD size)
{
    // A null pointer means an empty file of its own, whatever size says.
    if (pBuffer) {
        m_buffer = pBuffer;
        m_size = m_capacity = size;
        m_owned = false;
        m_open = true;
    } else {
        Open();
    }
}

CxMemFile::~CxMemFile()
{
    Release();
}

void CxMemFile::Release()
{
    // A borrowed block is only forgotten here; freeing it is up to the caller.
    if (m_owned)
        free(m_buffer);
    m_buffer = nullptr;
    m_size = m_capacity = m_pos = 0;
    m_owned = false;
}

bool CxMemFile::Open()
{
    Release();
    m_open = true;
    m_owned = true;
    m_error = false;
    return true;
}

BYTE* CxMemFile::GetBuffer(bool bDetachBuffer)
{
    BYTE* buffer = m_buffer;
    if (bDetachBuffer) {
        m_buffer = nullptr;
        m_size = m_capacity = m_pos = 0;
        // The file stays open after detaching. Marked as owned with a null block, it lets the next
        // Write allocate through realloc, which acts as malloc on null.
        m_owned = true;
    }
    return buffer;
}

bool CxMemFile::Close()
{
    Release();
    m_open = false;
    return true;
}

// Capacity starts at 4096 or more and doubles, so many small appends cause few reallocations: a
// need of 10000 gives 4096, 8192, then 16384.
bool CxMemFile::Reserve(size_t needed)
{
    if (needed <= m_capacity)
        return true;
    size_t capacity = m_capacity < 4096 ? 4096 : m_capacity;
    while (capacity < needed) {
        if (capacity > std::numeric_limits<size_t>::max() / 2)
            return false;
        capacity *= 2;
    }
    BYTE* grown = nullptr;
    if (m_owned) {
        // The result goes to a separate pointer because a failed realloc leaves the old block
        // valid, and the contents must survive. A borrowed block may not have come from malloc, so
        // it is copied instead.
        grown = static_cast<BYTE*>(realloc(m_buffer, capacity));
    } else {
        grown = static_cast<BYTE*>(malloc(capacity));
        if (grown && m_size)
            memcpy(grown, m_buffer, m_size);
    }
    if (!grown)
        return false;
    m_buffer = grown;
    m_capacity = capacity;
    m_owned = true;
    return true;
}

size_t CxMemFile::Read(void* buffer, size_t size, size_t count)
{
    if (!m_open || !buffer || size == 0 || m_pos >= m_size)
        return 0;
    // Only whole items are read: with 10 bytes left, size 4 and count 5 give 2 items, and the last
    // 2 bytes stay unread.
    const size_t items = std::min(count, (m_size - m_pos) / size);
    memcpy(buffer, m_buffer + m_pos, items * size);
    m_pos += items * size;
    return items;
}

size_t CxMemFile::Write(const void* buffer, size_t size, size_t count)
{
    if (!m_open || !buffer || size == 0 || count == 0)
        return 0;
    // The order matters: the first test proves that count * size cannot overflow before the others
    // use it. The limit of long keeps Tell and Size representable.
    if (count > std::numeric_limits<size_t>::max() / size
        || count * size > std::numeric_limits<size_t>::max() - m_pos
        || m_pos + count * size > static_cast<size_t>(std::numeric_limits<long>::max())) {
        m_error = true;
        return 0;
    }
    const size_t bytes = count * size;
    if (!Reserve(m_pos + bytes)) {
        m_error = true;
        return 0;
    }
    // After a seek past the end the gap is zeroed: size 10 and position 15 clear bytes 10 to 14.
    if (m_pos > m_size)
        memset(m_buffer + m_size, 0, m_pos - m_size);
    memcpy(m_buffer + m_pos, buffer, bytes);
    m_pos += bytes;
    if (m_pos > m_size)
        m_size = m_pos;
    return count;
}

bool CxMemFile::Seek(long offset, int origin)
{
    if (!m_open)
        return false;
    long base = 0;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<long>(m_pos); break;
    case SEEK_END: base = static_cast<long>(m_size); break;
    default: return false;
    }
    if ((offset < 0 && base < -offset) || (offset > 0 && base > std::numeric_limits<long>::max() - offset))
        return false;
    // The position may lie past the end; the size changes only when something is written there.
    m_pos = static_cast<size_t>(base + offset);
    return true;
}

long CxMemFile::Tell()
{
    return m_open ? static_cast<long>(m_pos) : -1;
}

long CxMemFile::Size()
{
    return m_open ? static_cast<long>(m_size) : -1;
}

bool CxMemFile::Flush()
{
    return m_open;
}

bool CxMemFile::Eof()
{
    return !m_open || m_pos >= m_size;
}

long CxMemFile::Error()
{
    // A failed Write stays recorded until Open; short reads and refused seeks do not set it.
    return (!m_open || m_error) ? 1 : 0;
}

bool CxMemFile::PutC(unsigned char c)
{
    return Write(&c, 1, 1) == 1;
}

long CxMemFile::GetC()
{
    if (!m_open || m_pos >= m_size)
        return EOF;
    // Bytes come back as 0 to 255, so 0xFF cannot be mistaken for EOF.
    return m_buffer[m_pos++];
}
