/*
 * Loads a picture file through the installed decoder, or as PNG when none is set, into a local
 * surface that replaces the caller's only once it proves valid.
 */
#include "platform/gfx/PictureFile.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/gfx/CSurface.h"

namespace sarvo::gfx {

namespace {
// Atomic, so one thread may install a decoder while another loads; null selects the PNG path.
std::atomic<PictureDecoder> g_decoder{nullptr};
}  // namespace

void SetPictureDecoder(PictureDecoder decoder) { g_decoder = decoder; }

bool LoadPictureFile(const char* path, CSurface* out)
{
    if (!path || !*path || !out)
        return false;
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    CSurface picture;
    const PictureDecoder decoder = g_decoder.load();
    const bool ok = decoder ? decoder(native.c_str(), &picture) : picture.LoadPng(native.c_str());
    if (!ok || !picture.IsValid())
        return false;
    *out = std::move(picture);
    return true;
}

}  // namespace sarvo::gfx
