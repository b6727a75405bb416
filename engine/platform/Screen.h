#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class FullScreenMode { Windowed, ExclusiveFullScreen };

const char* ScreenOrientationName(ScreenOrientation o);

// The screen and window, in pixels. The front-end keeps it up to date; tests set it directly.
class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Portrait when taller than wide, landscape left otherwise, unless a test pinned it.
    ScreenOrientation orientation() const;
    // The part of the screen free of notches and bars, y counted from the bottom.
    Rect safeArea() const;
    FullScreenMode fullScreenMode() const { return mode_; }
    bool fullScreen() const { return mode_ == FullScreenMode::ExclusiveFullScreen; }

    // Asks the front-end for a window mode; the mode reads back at once.
    void SetFullScreenMode(FullScreenMode mode);
    void SetFullScreen(bool on) { SetFullScreenMode(on ? FullScreenMode::ExclusiveFullScreen : FullScreenMode::Windowed); }

    // Front-end and test side.
    void SetSize(int width, int height);
    // Insets from the left, top, right and bottom edges, in pixels.
    void SetSafeAreaInsets(float left, float top, float right, float bottom);
    // Fixes the reported orientation (a phone's landscape right, say) whatever the size.
    void PinOrientation(ScreenOrientation o) { pinned_ = o; pinnedSet_ = true; }
    void UnpinOrientation() { pinnedSet_ = false; }
    void OnModeRequest(std::function<void(FullScreenMode)> handler) { modeRequest_ = std::move(handler); }
    // The front-end reports the mode it actually reached.
    void ReportMode(FullScreenMode mode) { mode_ = mode; }

private:
    int width_ = 1920;
    int height_ = 1080;
    float insetL_ = 0, insetT_ = 0, insetR_ = 0, insetB_ = 0;
    ScreenOrientation pinned_ = ScreenOrientation::Unknown;
    bool pinnedSet_ = false;
    FullScreenMode mode_ = FullScreenMode::Windowed;
    std::function<void(FullScreenMode)> modeRequest_;
};

}  // namespace engine
