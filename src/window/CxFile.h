#pragma once
// Abstract byte stream the image class reads pictures from. Offsets are in
// bytes from the start; Seek takes SEEK_SET, SEEK_CUR or SEEK_END.

#include <cstddef>
#include <cstdio>

#include "platform/core/WinTypes.h"

class CxFile {
public:
    CxFile() = default;
    virtual ~CxFile() = default;
    CxFile(const CxFile&) = delete;
    CxFile& operator=(const CxFile&) = delete;

    virtual bool Close() = 0;
    // Number of whole items of `size` bytes transferred.
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    virtual bool Seek(long offset, int origin) = 0;
    // Current position, or -1 when the stream is not open.
    virtual long Tell() = 0;
    // Length in bytes, or -1 when the stream is not open.
    virtual long Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    // Nonzero after a failed operation.
    virtual long Error() = 0;
    virtual bool PutC(unsigned char c)
    {
        return Write(&c, 1, 1) == 1;
    }
    // The next byte (0..255), or EOF at the end.
    virtual long GetC() = 0;
};
