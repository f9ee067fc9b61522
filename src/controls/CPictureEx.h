#pragma once
// The animated picture's native part: a static control that shows the frames
// of a picture file, one after another once started. Play is a timer on the
// control, re-armed with each frame's delay: every frame is composed on the
// thread that paints, so a paint never sees half a frame, and stopping (or
// the window going) ends play at once.

#include <string>

#include "controls/ZyAnimatedPicture.h"
#include "platform/controls/CStatic.h"

class CPictureEx : public CStatic {
public:
    static constexpr UINT_PTR kFrameTimer = 1;

    CPictureEx();
    ~CPictureEx() override;

    // Stops, unloads, then loads the file; false when it does not decode.
    bool Load(const std::string& path);
    void Unload();
    // A still picture is drawn once; an animated one plays from frame 0 on a
    // cleared image, its first frame drawn before this returns. Nothing while
    // it already plays or when nothing is loaded.
    void Start();
    void Stop();
    bool IsPlaying() const { return playing; }

    ZyAnimatedPicture picture;
    size_t currentFrame = 0;
    bool animated = false;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    void ShowFrame(size_t index);

    bool playing = false;
};
