/*
 * Derives the orientation and safe area from stored window state, whose setters clamp sizes and
 * insets on the way in.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

const char* ScreenOrientationName(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Unknown: return "Unknown";
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    return "Unknown";
}

ScreenOrientation Screen::orientation() const {
    if (pinnedSet_) return pinned_;
    if (display_ != ScreenOrientation::Unknown) return display_;
    // The test is strict, so a square window counts as landscape.
    return height_ > width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

Rect Screen::safeArea() const {
    // Insets wider than the window give zero, not a negative size: width 100 with insets of 60 and
    // 60 gives 0.
    float w = std::max(0.0f, width_ - insetL_ - insetR_);
    float h = std::max(0.0f, height_ - insetT_ - insetB_);
    return {insetL_, insetB_, w, h};
}

void Screen::SetFullScreenMode(FullScreenMode mode) {
    // Stored before the handler runs, so a ReportMode call made inside the handler has the last
    // word.
    mode_ = mode;
    if (modeRequest_) modeRequest_(mode);
}

void Screen::SetSize(int width, int height) {
    // A size of 0 x 0 is kept as 1 x 1.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    insetL_ = std::max(0.0f, left);
    insetT_ = std::max(0.0f, top);
    insetR_ = std::max(0.0f, right);
    insetB_ = std::max(0.0f, bottom);
}

}  // namespace engine
