#pragma once

#include "game/layout/ScreenLayoutBinding.h"

// The round's and the end screen's presentation: how answers feel, the stars and the best score.
// Everything here only shows what the round's own components decide; none of it changes a
// timing, a text or a sequence of the round.

#include <memory>

namespace engine {
class AnimatorController;
class GameObject;
class Image;
class Label;
class Slider;
class Toggle;
class World;
}  // namespace engine

class AddScore;
class ResultsButton;
class Timer;

namespace app {


// Whether decorative motion is off: the "--reduce-motion" option or the saved setting.
bool ReduceMotion(engine::World& world);
// The option's value for the run, one per world.
bool& MotionOffForRun();
// The preference key of that setting (1: less motion).
inline constexpr const char* kReduceMotionKey = "ReduceMotion";

// "Less motion" on a check box: it shows the saved choice, and a change is saved at once (it
// takes effect on the next screen built).
void BindMotionToggle(engine::Toggle* toggle);

// The press of a card on its "Trigger" parameter: a short squash and release, back at full size
// while "Trigger" stays on; a trigger "Tap" presses again a card that is still held.
std::shared_ptr<engine::AnimatorController> CardPressController(bool calm);
// A pop from small to full size with a soft overshoot, each time the object is shown.
void PopOnShow(engine::GameObject* go, bool calm);

// The flash, tick, cross, glow and burst of one card, on its face.
void AddCardFeel(engine::Image* face, bool calm);

struct RoundFeelParts {
    engine::Image* promptCard = nullptr;
    engine::Label* prompt = nullptr;
    engine::Label* multiplier = nullptr;
    engine::Slider* meter = nullptr;
    engine::GameObject* streakCard = nullptr;
    Timer* clock = nullptr;
    engine::Label* clockText = nullptr;
};
// The component that plays all of it, and the pieces it needs beside the cards.
void AddRoundFeel(engine::World& world, const RoundFeelParts& parts);

// The tick and the cross of a review row, at the start of its answer and attempts cells.
void AddResultMarks(ResultsButton* row);

// The stars, the line of encouragement and the best score, on the end screen's page.
void AddEndSummary(LayoutBinder& layout, engine::GameObject* page);

}  // namespace app
