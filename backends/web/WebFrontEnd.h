#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
class World;
}

namespace backends {

class CanvasRenderer;

// The browser front-end: the page's canvas as the world's Renderer, its pointer, keyboard and
// text events as input, and the display's frames (requestAnimationFrame) as the frame loop.
// The screen follows the canvas's size in device pixels, the device pixel ratio (as dpi) and
// the page's safe-area insets. A hidden page pauses the game and saves the preferences.
// One exists at a time; the page's events reach it through the exported fs_web_* functions.
class WebFrontEnd {
public:
    explicit WebFrontEnd(engine::World& world);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // One frame: sizes, then World::Step with the real time since the last frame (at most
    // 0.1 s), drawing when anything visible changed.
    void Frame();
    // One frame of exactly `seconds` of game time, for a page that automation steps instead of
    // the display: sizes, then World::Step, drawing as Frame does. Sounds are left unmade, as
    // their share of a frame depends on the real time left.
    void FixedFrame(float seconds);
    // Hands the frame loop to the browser; returns at once, the page keeps running.
    void Run();

    void Pointer(int action, float x, float y, int id, float wheelX, float wheelY);
    // A key by the page's key name ("Enter", "ArrowLeft", "7"); true when the game uses it, so
    // the page's own reaction (scrolling, typing) is held back.
    bool Key(std::string_view name, bool down, bool repeat, bool shift, bool ctrl);
    void Text(std::string_view text, bool compose);
    // The page's clipboard text, as a paste hands it over: what the game's paste key reads.
    void Pasted(std::string_view text);
    void Visibility(bool hidden);

    static WebFrontEnd* current() { return current_; }
    std::uint64_t frames() const { return frames_; }
    std::uint64_t framesDrawn() const;
    // The mean time World::Step (drawing included) took over the last 120 frames.
    double MeanFrameMs() const;
    // The frames that synthesized sounds (the first one's and later ones'), and the longest of
    // them in milliseconds, its own step and draw included.
    std::uint64_t SoundFrames() const { return soundFrames_; }
    double LongestSoundFrameMs() const { return longestSoundFrameMs_; }

private:
    void SyncSize();

    static WebFrontEnd* current_;
    engine::World& world_;
    CanvasRenderer* renderer_ = nullptr;  // owned by the world
    double last_ = 0;
    std::uint64_t frames_ = 0;
    std::array<double, 120> frameMs_{};
    bool hidden_ = false;
    bool soundsDone_ = false;
    std::uint64_t soundFrames_ = 0;
    double longestSoundFrameMs_ = 0;
};

}  // namespace backends
