#pragma once

#include <cstdint>

namespace engine {

// Game time. The world fills it in at the start of each frame.
class Time {
public:
    // Multiplies game time: 0 pauses, 1 runs.
    float timeScale = 1.0f;

    // The frame's real time scaled by the time scale in force now: a pause set during the frame
    // already stops what runs after it in that frame.
    float deltaTime() const { return unscaledDeltaTime_ * timeScale; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game time since the world began; stands still while timeScale is 0.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // One frame's real duration; the world calls this once per frame.
    void Advance(float unscaledSeconds) {
        unscaledDeltaTime_ = unscaledSeconds;
        time_ += unscaledSeconds * timeScale;
        unscaledTime_ += unscaledSeconds;
        ++frameCount_;
    }

private:
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
