#pragma once
// Animated picture: plays a GIF file's frames once a script starts it; any
// other picture file is one still picture.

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
    // The window, then the "image" file; on success the widget takes its size.
    int CreateControl() override;
    using CZyWidget::LoadSkin;
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    int CreateScriptObject() override;

    // What the script methods do. A relative path is taken from the
    // application directory. True when the file loaded.
    bool LoadGif(const std::string& path);

    std::string imageFile;  // "image", relative to the executable's directory

protected:
    bool CreateNative(CWnd* parent, const RECT& rect) override;
};
