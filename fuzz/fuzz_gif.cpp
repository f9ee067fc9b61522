// Feeds arbitrary bytes to the animated picture's loader and composes every
// frame through its disposal, as playing it would, twice round.

#include <cstddef>
#include <cstdint>

#include "controls/ZyAnimatedPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZyAnimatedPicture picture;
    if (!picture.Load(data, size))
        return 0;
    picture.DrawStill();
    for (int round = 0; round < 2; ++round) {
        picture.Clear();
        for (size_t i = 0; i < picture.FrameCount(); ++i) {
            picture.DrawFrame(i);
            volatile unsigned delay = picture.DelayMs(i);
            (void)delay;
            picture.DisposeFrame(i);
        }
    }
    volatile COLORREF sink = picture.Image().PixelColor(picture.Width() - 1, picture.Height() - 1);
    (void)sink;
    return 0;
}
