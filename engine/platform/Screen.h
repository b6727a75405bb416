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
    // A pinned value first, then the display's own when the front-end knows it (a phone or a
    // tablet); otherwise the window's shape: portrait when taller than wide, landscape left.
    ScreenOrientation orientation() const;
    // Pixels per inch; 0 when the platform does not say.
    float dpi() const { return dpi_; }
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
    // The display's orientation as the platform reports it; Unknown leaves it to the shape.
    void ReportDisplayOrientation(ScreenOrientation o) { display_ = o; }
    void SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 0.0f; }
    void OnModeRequest(std::function<void(FullScreenMode)> handler) { modeRequest_ = std::move(handler); }
    // The front-end reports the mode it actually reached.
    void ReportMode(FullScreenMode mode) { mode_ = mode; }

private:
    int width_ = 1920;
    int height_ = 1080;
    float insetL_ = 0, insetT_ = 0, insetR_ = 0, insetB_ = 0;
    ScreenOrientation pinned_ = ScreenOrientation::Unknown;
    bool pinnedSet_ = false;
    ScreenOrientation display_ = ScreenOrientation::Unknown;
    float dpi_ = 0.0f;
    FullScreenMode mode_ = FullScreenMode::Windowed;
    std::function<void(FullScreenMode)> modeRequest_;
};

}  // namespace engine
