#pragma once
// Global atoms: a process-wide table of texts under 16-bit numbers from 0xC000
// up, with reference counts, safe from any thread. Texts have any length and
// are compared byte for byte (they carry file names, whose case matters here).

#include <string>

#include "platform/core/WinTypes.h"

typedef WORD ATOM;

// The text's atom with its count raised by one (a new atom starts at one);
// 0 for an empty text or a full table.
ATOM GlobalAddAtom(LPCSTR text);
// The text's atom without changing its count; 0 when it has none.
ATOM GlobalFindAtom(LPCSTR text);
// Copies at most size - 1 bytes of the atom's text and a terminating zero;
// the number of bytes copied, 0 for an unknown atom.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
// Lowers the count; the atom goes at zero. Returns 0 on success, else the atom.
ATOM GlobalDeleteAtom(ATOM atom);

namespace sarvo {
// The atom's whole text; empty for an unknown atom.
std::string GlobalAtomText(ATOM atom);
}  // namespace sarvo
