#pragma once
// The animated picture's native part: a static control that shows the frames
// of a picture file, one after another once started.

#include "platform/controls/CStatic.h"

class CPictureEx : public CStatic {
public:
    int currentFrame = 0;
    bool animated = false;
};
