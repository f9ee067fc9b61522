/*
 * Asks GLib whether a counted run of bytes is valid UTF-8.
 */
#include "platform/sys/Utf8Fit.h"

#include <glib.h>

namespace sarvo {

bool IsValidUtf8(std::string_view text)
{
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) != FALSE;
}

}  // namespace sarvo
