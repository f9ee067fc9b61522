#pragma once
// CxFile over a block of memory that grows as it is written.
//
// Given a buffer, the file reads and writes it in place without taking it;
// a write past its end moves the contents into memory of the file's own.
// Without one, the file starts empty and owns everything it holds.

#include "window/CxFile.h"

class CxMemFile : public CxFile {
public:
    explicit CxMemFile(BYTE* pBuffer = nullptr, DWORD size = 0);
    ~CxMemFile() override;

    // Drops the contents and starts an empty file of the object's own memory.
    bool Open();
    // The contents (Size() bytes). With bDetachBuffer the caller takes the
    // block: memory of the file's own is released with free(), a buffer given
    // to the constructor stays the caller's; the file is then empty.
    BYTE* GetBuffer(bool bDetachBuffer = true);

    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(long offset, int origin) override;
    long Tell() override;
    long Size() override;
    bool Flush() override;
    // True when the position is at or past the end.
    bool Eof() override;
    long Error() override;
    bool PutC(unsigned char c) override;
    long GetC() override;

private:
    bool Reserve(size_t needed);
    void Release();

    BYTE* m_buffer = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    size_t m_pos = 0;
    bool m_owned = false;
    bool m_open = false;
    bool m_error = false;
};
