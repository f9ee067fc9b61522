#pragma once
// Animated picture: plays a GIF file's frames once a script starts it.

#include <string>

#include "controls/CPictureEx.h"
#include "controls/CZyControl.h"

class CZyGif : public CZyControl<CPictureEx> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 100;

    CZyGif();
    ~CZyGif() override;

    int preCreateControl() override;
    int CreateScriptObject() override;

    std::string imageFile;  // "image", relative to the executable's directory

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
