#pragma once
// Loading shared libraries (control libraries) with dlopen. Module handles are
// small integers from a table; a freed handle never resolves again.
// On failure the last error (GetLastError) is the loader's error number: the
// system's error number when the file cannot be opened (2 missing, 13 no
// permission, 21 a directory), ERROR_MOD_NOT_FOUND when a library it needs is
// missing, ERROR_BAD_EXE_FORMAT when it is no loadable library. The loader's
// text goes to standard error and to LastModuleError().

#include <string>

#include "platform/core/WinTypes.h"

// void(*)() converts to any function pointer type without a cast warning.
typedef void (*FARPROC)();

#define DONT_RESOLVE_DLL_REFERENCES 0x00000001u
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002u
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008u

HMODULE LoadLibrary(const char* path);
HMODULE LoadLibraryEx(const char* path, HANDLE reserved, DWORD flags);
#define LoadLibraryA LoadLibrary
#define LoadLibraryExA LoadLibraryEx
// The exported symbol, or null (last error ERROR_PROC_NOT_FOUND).
FARPROC GetProcAddress(HMODULE module, const char* name);
// Unloads when the last reference is freed. FALSE for an unknown handle.
BOOL FreeLibrary(HMODULE module);

// Copies the full path of a module (null: the executable) with its terminator.
// Returns the length without the terminator; when the buffer is too small the
// path is cut, terminated, size is returned and the last error is
// ERROR_INSUFFICIENT_BUFFER. 0 on failure.
DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size);
#define GetModuleFileNameA GetModuleFileName

namespace sarvo {

// Path of a loaded module (null: the executable); empty for an unknown handle.
std::string ModulePath(HMODULE module);
// The loader's message of the last failed LoadLibrary/GetProcAddress in this thread.
std::string LastModuleError();

}  // namespace sarvo
