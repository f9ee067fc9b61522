#pragma once
// CxFile over a C runtime stream. A stream handed to the constructor stays the
// caller's; one opened with Open is closed by Close or the destructor.

#include "window/CxFile.h"

class CxIOFile : public CxFile {
public:
    explicit CxIOFile(FILE* fp = nullptr);
    ~CxIOFile() override;

    // Opens `filename` with an fopen mode ("rb", "wb", ...), closing any stream
    // this object opened before.
    bool Open(const char* filename, const char* mode);
    FILE* GetFP() const { return m_fp; }

    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(long offset, int origin) override;
    long Tell() override;
    long Size() override;
    bool Flush() override;
    bool Eof() override;
    long Error() override;
    bool PutC(unsigned char c) override;
    long GetC() override;

private:
    FILE* m_fp = nullptr;
    bool m_owned = false;
};
