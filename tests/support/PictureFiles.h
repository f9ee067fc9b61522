#pragma once
// Picture files for tests and benchmarks, written by gdk-pixbuf.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <string>

namespace sarvo::test {

// A width x height picture of one colour (0xRRGGBB) saved as type ("png",
// "jpeg", "bmp", ...); when stripes is set every other 8-pixel column is
// black, so that a decoder has real work.
inline bool WritePicture(const std::string& path, int width, int height, uint32_t rgb, const char* type,
                         bool stripes = false)
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    if (!picture)
        return false;
    gdk_pixbuf_fill(picture, (rgb << 8) | 0xFF);
    if (stripes) {
        guint8* pixels = gdk_pixbuf_get_pixels(picture);
        const int stride = gdk_pixbuf_get_rowstride(picture);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x / 8) % 2)
                    pixels[y * stride + x * 3] = pixels[y * stride + x * 3 + 1] = pixels[y * stride + x * 3 + 2] = 0;
    }
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(picture, path.c_str(), type, &error, nullptr);
    g_clear_error(&error);
    g_object_unref(picture);
    return saved;
}

}  // namespace sarvo::test
