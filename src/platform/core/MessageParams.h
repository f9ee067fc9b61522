#pragma once
// What the window procedures here take the parameters of a sent message as.
// Callers that hold only numbers (scripts) ask before sending: a number given
// where a procedure reads an address would be followed, so such a message is
// refused, or its text handed over in a buffer of the caller's own. Every
// message whose wParam or lParam a procedure of this layer reads or writes
// through belongs in this one table.

#include "platform/core/WinTypes.h"

namespace sarvo {

enum class ParamKind : unsigned char {
    Value,          // a number, packed numbers or a handle (handles are looked up, never followed)
    Pointer,        // the address of a record or buffer
    PointerOrNull,  // an address the procedures also take as 0 ("not wanted")
    TextIn,         // the address of NUL-terminated UTF-8 text the procedure reads
    TextOut,        // the address of a buffer the procedure fills; the other parameter is its size in bytes
};

struct MessageParams {
    ParamKind wParam = ParamKind::Value;
    ParamKind lParam = ParamKind::Value;
    // Sent by the window system itself as a window is made or destroyed;
    // sent by anyone else it would announce what did not happen.
    bool systemOnly = false;
};

MessageParams ParamsOf(UINT msg);

// True when msg may be sent with these two numbers as they are: not a system
// message, and no parameter that would be followed as an address.
bool SendableAsNumbers(UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace sarvo
