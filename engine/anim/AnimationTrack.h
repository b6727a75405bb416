#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Writes one property of an object: its scale, alpha, anchored position, colour...
template <typename T>
using PropertySetter = std::function<void(GameObject&, T)>;

// A value at a time in seconds from the start of the state. `ease` shapes the segment that
// arrives at this key from the one before.
template <typename T>
struct Keyframe {
    float time = 0.0f;
    T value{};
    Ease ease = Ease::Linear;
};

// One tweened property of the animator's object ("" path) or of a descendant found by a path of
// child names ("Panel/Title").
class AnimationTrack {
public:
    virtual ~AnimationTrack() = default;
    const std::string& path() const { return path_; }
    // Writes the value at `time` seconds into the state to `target`.
    virtual void Apply(GameObject& target, float time) const = 0;

protected:
    explicit AnimationTrack(std::string path) : path_(std::move(path)) {}
    // Throws std::invalid_argument unless there is a setter, a key, and the keys' times ascend.
    void Validate(bool hasSetter, const std::vector<float>& times) const;

private:
    std::string path_;
};

// A track of float, Vector2 or Color values (anything Lerp blends).
template <typename T>
class PropertyTrack final : public AnimationTrack {
public:
    PropertyTrack(std::string path, PropertySetter<T> setter, std::vector<Keyframe<T>> keys)
        : AnimationTrack(std::move(path)), setter_(std::move(setter)), keys_(std::move(keys)) {
        std::vector<float> times;
        for (const auto& k : keys_) times.push_back(k.time);
        Validate(static_cast<bool>(setter_), times);
    }

    // Holds the first value before the first key and the last value after the last one.
    T Sample(float time) const {
        if (time <= keys_.front().time) return keys_.front().value;
        for (std::size_t i = 1; i < keys_.size(); ++i) {
            const Keyframe<T>& to = keys_[i];
            if (time >= to.time) continue;
            const Keyframe<T>& from = keys_[i - 1];
            float t = (time - from.time) / (to.time - from.time);
            return Lerp(from.value, to.value, ApplyEase(to.ease, t));
        }
        return keys_.back().value;
    }

    void Apply(GameObject& target, float time) const override { setter_(target, Sample(time)); }

    const std::vector<Keyframe<T>>& keys() const { return keys_; }

private:
    PropertySetter<T> setter_;
    std::vector<Keyframe<T>> keys_;
};

}  // namespace engine
