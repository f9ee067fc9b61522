// Feeds arbitrary bytes to the image loader, by content detection and as a
// TGA (the one format without a signature), then runs the pixel operations on
// whatever decoded.

#include <cstddef>
#include <cstdint>

#include "window/CxImage.h"
#include "window/CxMemFile.h"

namespace {

void Exercise(CxImage& img)
{
    if (!img.IsValid())
        return;
    const long w = static_cast<long>(img.GetWidth()), h = static_cast<long>(img.GetHeight());
    volatile unsigned sink = img.GetPixelColor(w - 1, h - 1).rgbReserved;
    (void)sink;
    for (long i = 0; i < img.GetNumFrames() && i < 8; ++i) {
        CxImage frame;
        CxImageFrameInfo info;
        img.GetFrame(i, &frame, &info);
    }
    CxImage part;
    img.Crop(w / 4, h / 4, w - w / 4, h - h / 4, &part);
    CxImage thumb;
    img.Thumbnail(16, 12, CxImage::RGBtoRGBQUAD(0x808080), &thumb);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CxMemFile file(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    CxImage img;
    img.Decode(&file, CXIMAGE_FORMAT_UNKNOWN);
    Exercise(img);
    if (img.GetType() != CXIMAGE_FORMAT_TGA) {
        CxImage tga;
        tga.Decode(data, size, CXIMAGE_FORMAT_TGA);
        Exercise(tga);
    }
    return 0;
}
