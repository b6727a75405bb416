#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/AnimationTrack.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class AnimatorController;

// The only layer there is; full state paths are "Base Layer.<name>".
inline constexpr std::string_view kBaseLayerName = "Base Layer";

// Makes one behaviour instance for one animator.
struct BehaviourFactory {
    const char* typeName = "StateMachineBehaviour";
    std::function<std::unique_ptr<StateMachineBehaviour>()> make;
};

// A state of a controller: a length in seconds, playback settings, the tracks it tweens and the
// behaviours attached to it. Made by AnimatorController::AddState and set up fluently:
//
//   controller.AddState("Pressed", 0.15f).Tag("Busy").Track("", setScale, 1.0f, 0.9f, Ease::Out);
class AnimatorState {
public:
    AnimatorState(const AnimatorState&) = delete;
    AnimatorState& operator=(const AnimatorState&) = delete;

    // Playback: loop wraps the tracks around the length instead of holding the last value.
    AnimatorState& Loop(bool loop = true);
    AnimatorState& Speed(float speed);
    // A declared float parameter that multiplies the speed while in the state.
    AnimatorState& SpeedParameter(std::string_view floatParameter);
    AnimatorState& Tag(std::string tag);

    // Tracks over keyframes.
    AnimatorState& Track(std::string path, PropertySetter<float> setter, std::vector<Keyframe<float>> keys);
    AnimatorState& Track(std::string path, PropertySetter<Vector2> setter, std::vector<Keyframe<Vector2>> keys);
    AnimatorState& Track(std::string path, PropertySetter<Color> setter, std::vector<Keyframe<Color>> keys);
    // Tracks from one value at the start to another at the end of the state.
    AnimatorState& Track(std::string path, PropertySetter<float> setter, float from, float to, Ease ease = Ease::Linear);
    AnimatorState& Track(std::string path, PropertySetter<Vector2> setter, Vector2 from, Vector2 to,
                         Ease ease = Ease::Linear);
    AnimatorState& Track(std::string path, PropertySetter<Color> setter, Color from, Color to,
                         Ease ease = Ease::Linear);

    // Attaches a behaviour: each animator gets its own B, built from copies of args.
    template <typename B, typename... Args>
    AnimatorState& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, B>, "B must derive from StateMachineBehaviour");
        return AddBehaviour(BehaviourFactory{
            detail::TypeNameOf<B>(), [captured = std::make_tuple(std::forward<Args>(args)...)]() {
                return std::apply([](const auto&... a) -> std::unique_ptr<StateMachineBehaviour> {
                    return std::make_unique<B>(a...);
                }, captured);
            }});
    }
    AnimatorState& AddBehaviour(BehaviourFactory factory);

    const std::string& name() const { return name_; }
    int nameHash() const { return nameHash_; }
    int fullPathHash() const { return fullPathHash_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    float speed() const { return speed_; }
    bool hasSpeedParameter() const { return hasSpeedParameter_; }
    int speedParameterHash() const { return speedParameterHash_; }
    const std::string& tag() const { return tag_; }
    int tagHash() const { return tagHash_; }
    const std::vector<std::unique_ptr<AnimationTrack>>& tracks() const { return tracks_; }
    const std::vector<BehaviourFactory>& behaviours() const { return behaviours_; }

private:
    friend class AnimatorController;
    AnimatorState(const AnimatorController& owner, std::string name, float length);
    AnimatorState& AddTrack(std::unique_ptr<AnimationTrack> track);

    const AnimatorController* owner_;
    std::string name_;
    int nameHash_;
    int fullPathHash_;
    float length_;
    bool loop_ = false;
    float speed_ = 1.0f;
    bool hasSpeedParameter_ = false;
    int speedParameterHash_ = 0;
    std::string tag_;
    int tagHash_ = AnimatorHash("");
    std::vector<std::unique_ptr<AnimationTrack>> tracks_;
    std::vector<BehaviourFactory> behaviours_;
};

}  // namespace engine
