#pragma once
// Writes frames of equal size as one looping animated GIF (giflib's encoder).

#include <string>
#include <vector>

#include "Canvas.h"

namespace skingen {

struct Animation {
    std::vector<Canvas> frames;  // all of the first frame's size, drawn opaque
    int delayCs = 10;            // each frame's time, in hundredths of a second
};

// False (and a message on standard error) when there is nothing to write,
// the frames differ in size or the file cannot be written.
bool SaveGif(const Animation& animation, const std::string& path);

}  // namespace skingen
