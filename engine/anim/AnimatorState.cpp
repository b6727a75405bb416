/*
 * Sets up one state of a controller through chained calls that return the state itself. The Track
 * overloads all end in AddTrack, the two-value ones by first building a pair of keyframes, and a
 * speed parameter is checked against the owning controller. The owner is held by plain pointer, so
 * that check needs the controller alive.
 */
#include "engine/anim/AnimatorState.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Both hashes read name_, not name, which has been moved from by then; this relies on name_ being
// declared ahead of them. A state called "Idle" gets the hashes of "Idle" and "Base Layer.Idle".
AnimatorState::AnimatorState(const AnimatorController& owner, std::string name, float length)
    : owner_(&owner),
      name_(std::move(name)),
      nameHash_(AnimatorHash(name_)),
      fullPathHash_(AnimatorHash(std::string(kBaseLayerName) + "." + name_)),
      length_(length) {
    if (name_.empty()) throw std::invalid_argument("animator state: empty name");
    // The negated comparison also catches NaN, for which >= is false; isfinite then catches
    // infinity. Zero is accepted.
    if (!(length_ >= 0.0f) || !std::isfinite(length_))
        throw std::invalid_argument("animator state '" + name_ + "': length must be a finite number >= 0");
}

AnimatorState& AnimatorState::Loop(bool loop) {
    loop_ = loop;
    return *this;
}

AnimatorState& AnimatorState::Speed(float speed) {
    if (!std::isfinite(speed)) throw std::invalid_argument("animator state '" + name_ + "': speed must be finite");
    speed_ = speed;
    return *this;
}

AnimatorState& AnimatorState::SpeedParameter(std::string_view floatParameter) {
    const AnimatorParameter& p =
        owner_->RequireParameter(floatParameter, AnimatorParameterType::Float, "speed of state '" + name_ + "'");
    hasSpeedParameter_ = true;
    // The hash is kept, not the address of p, which could dangle once more parameters are added.
    speedParameterHash_ = p.nameHash;
    return *this;
}

AnimatorState& AnimatorState::Tag(std::string tag) {
    tag_ = std::move(tag);
    tagHash_ = AnimatorHash(tag_);
    return *this;
}

AnimatorState& AnimatorState::AddTrack(std::unique_ptr<AnimationTrack> track) {
    tracks_.push_back(std::move(track));
    return *this;
}

AnimatorState& AnimatorState::Track(std::string path, PropertySetter<float> setter, std::vector<Keyframe<float>> keys) {
    return AddTrack(std::make_unique<PropertyTrack<float>>(std::move(path), std::move(setter), std::move(keys)));
}

AnimatorState& AnimatorState::Track(std::string path, PropertySetter<Vector2> setter,
                                    std::vector<Keyframe<Vector2>> keys) {
    return AddTrack(std::make_unique<PropertyTrack<Vector2>>(std::move(path), std::move(setter), std::move(keys)));
}

AnimatorState& AnimatorState::Track(std::string path, PropertySetter<Color> setter, std::vector<Keyframe<Color>> keys) {
    return AddTrack(std::make_unique<PropertyTrack<Color>>(std::move(path), std::move(setter), std::move(keys)));
}

AnimatorState& AnimatorState::Track(std::string path, PropertySetter<float> setter, float from, float to, Ease ease) {
    // length_ is set by the constructor alone, so the end key matches the state. With a length of
    // 0.25, going from 1 to 0.9 gives keys at 0 and 0.25 seconds, with the ease on the later one.
    return Track(std::move(path), std::move(setter), std::vector<Keyframe<float>>{{0.0f, from}, {length_, to, ease}});
}

AnimatorState& AnimatorState::Track(std::string path, PropertySetter<Vector2> setter, Vector2 from, Vector2 to,
                                    Ease ease) {
    return Track(std::move(path), std::move(setter),
                 std::vector<Keyframe<Vector2>>{{0.0f, from}, {length_, to, ease}});
}

AnimatorState& AnimatorState::Track(std::string path, PropertySetter<Color> setter, Color from, Color to, Ease ease) {
    return Track(std::move(path), std::move(setter), std::vector<Keyframe<Color>>{{0.0f, from}, {length_, to, ease}});
}

AnimatorState& AnimatorState::AddBehaviour(BehaviourFactory factory) {
    // Refused here, since calling an empty std::function later would throw std::bad_function_call.
    if (!factory.make) throw std::invalid_argument("animator state '" + name_ + "': empty behaviour factory");
    behaviours_.push_back(std::move(factory));
    return *this;
}

}  // namespace engine
