// Pictures in HTML pages are decoded by the image class, like skin pictures.

#include <cstring>

#include "platform/gfx/HtmlPage.h"
#include "window/CxImage.h"

namespace {

CSurface Decode(const std::string& path)
{
    CxImage image;
    // No format is passed, so it is found from the data. A failed load yields an empty surface.
    if (!image.Load(path.c_str()))
        return {};
    const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
    CSurface surface;
    if (!surface.Create(w, h))
        return {};
    const uint32_t* bits = image.GetBits();
    // Copied row by row, since only the source rows are known to be contiguous.
    for (int y = 0; y < h; ++y)
        std::memcpy(surface.Row(y), bits + static_cast<size_t>(y) * w, static_cast<size_t>(w) * sizeof(uint32_t));
    surface.MarkDirty();
    return surface;
}

// Initialising this constant registers the decoder, so no explicit set-up call is needed.
const bool g_installed = [] {
    sarvo::gfx::HtmlPage::SetPictureDecoder(&Decode);
    return true;
}();

}  // namespace
