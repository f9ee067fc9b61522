#pragma once
// Animated picture: plays a GIF file's frames once a script starts it.

#include <string>

#include "xul/CZyWidget.h"

class CZyGif : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 100;

    CZyGif();
    ~CZyGif() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    std::string imageFile;  // "image", relative to the executable's directory
    int currentFrame = 0;
    bool animated = false;
};
