#pragma once
// The frames of an animated picture and the image they are composed into,
// without any window: a GIF's frames with their places, delays and disposal
// methods, or one still picture of any other format. The animated picture
// control plays it; the compositor fuzzer drives it directly.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/gfx/CSurface.h"
#include "window/CxImage.h"

class ZyAnimatedPicture {
public:
    // The frame as decoded; its pixels belong to the still picture.
    using Frame = CxImage::IndexedFrame;

    // Shortest time a frame is shown, and the delay (in hundredths of a
    // second) below which a frame gets it instead of its own.
    static constexpr unsigned kDefaultDelayMs = 100;
    static constexpr long kShortestDelay = 5;

    ZyAnimatedPicture();

    // Replaces the picture with the one in data: a GIF ("GIF87a"/"GIF89a")
    // by its frames, anything else as one still picture from the picture
    // loader. The image is then the picture's size, filled with the neutral
    // colour. False (and nothing loaded) when the data does not decode.
    bool Load(const BYTE* data, size_t size);
    // The same from a whole file.
    bool LoadFile(const std::string& path);
    void Unload();

    bool IsLoaded() const { return !frames.empty(); }
    bool IsAnimated() const { return frames.size() > 1; }
    int Width() const { return width; }
    int Height() const { return height; }
    size_t FrameCount() const { return frames.size(); }
    const Frame& FrameAt(size_t index) const { return frames[index]; }
    // How long a frame is shown, in milliseconds.
    unsigned DelayMs(size_t index) const;
    static unsigned DelayForHundredths(long hundredths) { return hundredths < kShortestDelay ? kDefaultDelayMs : hundredths * 10; }

    // The whole image in the disposal background colour.
    void Clear();
    // The still picture (frame 0 on the logical screen) over the image.
    void DrawStill();
    // Frame index over the image at its place, clipped to the image; the area
    // under it is kept first when the frame's disposal puts it back.
    void DrawFrame(size_t index);
    // What the frame's disposal method does once its time is over: 2 fills
    // its rectangle with the background colour, 3 puts back what was under it.
    void DisposeFrame(size_t index);

    // The composed image (premultiplied ARGB); empty while nothing is loaded.
    const CSurface& Image() const { return image; }

    COLORREF neutralColor;     // the image before anything is drawn
    COLORREF backgroundColor;  // what disposal 2 and the restart fill with

private:
    // rect clipped to the image; false when nothing of it is left.
    bool Clip(RECT& rect) const;
    void FillRect(const RECT& rect, COLORREF color);
    // w x h pixels over the image at (left, top); rowAt(y) gives row y of
    // them, whose [x] is a premultiplied pixel.
    template <typename RowAt>
    void Blend(long left, long top, long w, long h, RowAt rowAt);

    std::vector<Frame> frames;
    CxImage still;  // frame 0 on the logical screen, or the still picture
    int width = 0;
    int height = 0;
    CSurface image;
    // What lay under the frame whose disposal restores it.
    RECT savedRect{};
    std::vector<uint32_t> saved;
};
