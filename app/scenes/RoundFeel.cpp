/*
 * Builds the animators and extra pictures that give a round its feedback, and hands them to
 * AnswerFeel, ResultMarks and RoundSummary, which get references to what they drive. The
 * controllers find their targets by child path, so names such as "Flash/Tick" or "Spark1" must be
 * the same in the tracks and in the code that creates the objects. The reduced motion setting
 * arrives as calm and is built into the controllers: calm versions keep the signs but drop most of
 * the movement.
 */
#include "app/scenes/RoundFeel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/Common.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/WorldStatic.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/round/EndScreen.h"
#include "game/round/RoundClock.h"
#include "game/round/RoundFeel.h"
#include "engine/ui/Tweens.h"
#include "game/round/RoundSummary.h"

namespace app {

namespace {

using namespace ui;
using engine::TextAnchor;

// A lit star grows in after the ones before it, so three stars are counted out one by one.
std::shared_ptr<engine::AnimatorController> StarController(int index) {
    auto c = std::make_shared<engine::AnimatorController>();
    // The stars start at 0.25, 0.55 and 0.85 seconds and grow for 0.4, so each later one begins
    // 0.1 before its neighbour is done. The Hold key keeps a star at scale zero until its start.
    const float start = 0.25f + 0.3f * static_cast<float>(index);
    c->AddState("Pop", start + 0.4f)
        .Track("", engine::tweens::Scale(),
               {{0.0f, 0.0f}, {start, 0.0f, engine::Ease::Hold}, {start + 0.4f, 1.0f, engine::Ease::BackOut}});
    return c;
}

using Key = engine::Keyframe<float>;
using Key2 = engine::Keyframe<Vector2>;
using KeyC = engine::Keyframe<Color>;

// A sparkle before and after it shows.
constexpr Color kClear{1, 1, 1, 0};

// A state is left at its end before its last keys are written for certain; this much more time
// in it holds them for a frame or two first.
constexpr float kHoldAtEnd = 0.05f;

// Adds a group whose alpha the tracks can fade, children included, and which takes no part in
// touches, so an overlay doesn't block the card beneath it.
engine::CanvasGroup* Fader(GameObject* go, float alpha) {
    auto group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
    group->blocksRaycasts = false;
    group->interactable = false;
    return group;
}

// Where the sparkles of a burst fly to, from the middle of the card.
constexpr Vector2 kBurst[] = {{-110, 150}, {-50, 210}, {20, 240}, {90, 200}, {140, 140}};

// The state machine of one answer card. Home is the card's resting position, needed because
// position tracks write absolute values and not offsets. Right and Wrong can interrupt any state,
// so their tracks must also clear up what an interrupted state left behind.
std::shared_ptr<engine::AnimatorController> CardFeelController(Vector2 home, bool calm) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger("Right");
    c->AddTrigger("Wrong");
    c->AddBool("Hint");
    c->AddBool("Tried");
    c->AddState("Idle");
    auto& right = c->AddState("Right", 0.62f + kHoldAtEnd);
    // The old card stays covered by the green flash and its tick, then the face turns edge-on and
    // opens again on the new answer.
    right.Track("Flash", engine::tweens::Alpha(), std::vector<Key>{{0.0f, 1.0f}, {0.4f, 1.0f}, {0.42f, 0.0f, engine::Ease::Hold}});
    // A right answer can cut in during Hint and so skip Unhint; the glow has to be put out here.
    right.Track("Glow", engine::tweens::Alpha(), 0.0f, 0.0f);
    if (calm) {
        right.Track("Flash/Tick", engine::tweens::Scale(), 1.0f, 1.0f);
    } else {
        right.Track("Flash/Tick", engine::tweens::Scale(), std::vector<Key>{{0.0f, 0.3f}, {0.2f, 1.0f, engine::Ease::BackOut}});
        // The face is narrowest, 0.02 wide, at 0.42 seconds, the moment the flash drops away. The
        // change to the new answer is thus hidden in the turn.
        right.Track("", engine::tweens::Scale2(),
                    std::vector<Key2>{{0.0f, {1, 1}}, {0.3f, {1, 1}}, {0.42f, {0.02f, 1}, engine::Ease::In}, {0.62f, {1, 1}, engine::Ease::BackOut}});
        for (int i = 0; i < 5; ++i) {
            const std::string path = "Burst/Spark" + std::to_string(i + 1);
            // Sparks leave 0.03 apart, the last at 0.12, but all arrive at 0.6, so the later ones
            // fly a little faster.
            const float delay = 0.03f * static_cast<float>(i);
            right.Track(path, engine::tweens::Position(),
                        std::vector<Key2>{{0.0f, {0, 0}}, {delay, {0, 0}}, {0.6f, kBurst[i], engine::Ease::Out}});
            right.Track(path, engine::tweens::Tint(),
                        std::vector<KeyC>{{0.0f, kClear}, {delay, Color::White()}, {0.45f, Color::White()},
                                          {0.6f, kClear}});
            right.Track(path, engine::tweens::Scale(), std::vector<Key>{{0.0f, 0.4f}, {0.6f, 1.1f, engine::Ease::Out}});
        }
    }
    // A wrong card shows its cross for the round's one second of the wrong light, shaking at first.
    auto& wrong = c->AddState("Wrong", 1.0f + kHoldAtEnd);
    wrong.Track("Redden", engine::tweens::Alpha(), std::vector<Key>{{0.0f, 0.55f}, {1.0f, 0.0f, engine::Ease::In}});
    // Back to full white, since an earlier Tried or Untried state leaves the cross at 0.45 alpha.
    wrong.Track("Cross", engine::tweens::Tint(), Color::White(), Color::White());
    if (calm) {
        // The calm cross stands at full size from the start and goes in a single step at 1.0,
        // without growing or shrinking.
        wrong.Track("Cross", engine::tweens::Scale(), std::vector<Key>{{0.0f, 1.0f}, {0.98f, 1.0f}, {1.0f, 0.0f, engine::Ease::Hold}});
    } else {
        wrong.Track("Cross", engine::tweens::Scale(),
                    std::vector<Key>{{0.0f, 0.0f}, {0.16f, 1.0f, engine::Ease::BackOut}, {0.9f, 1.0f}, {1.0f, 0.0f, engine::Ease::In}});
        std::vector<Key2> shake;
        const float dx[] = {0, 22, -20, 16, -12, 6, 0};
        // Seven keys 0.06 apart carry the card from side to side for 0.36 seconds. The first and
        // last offsets are 0, so the shake starts and ends at home.
        for (int i = 0; i < 7; ++i) shake.push_back({0.06f * static_cast<float>(i), {home.x + dx[i], home.y}, engine::Ease::InOut});
        wrong.Track("", engine::tweens::Position(), shake);
    }
    // After two wrong taps the right card glows, gently, until the prompt is answered.
    auto& hint = c->AddState("Hint", calm ? 0.0f : 1.6f);
    if (calm)
        hint.Track("Glow", engine::tweens::Alpha(), 0.5f, 0.5f);
    else
        hint.Loop().Track("Glow", engine::tweens::Alpha(),
                          std::vector<Key>{{0.0f, 0.2f}, {0.8f, 0.7f, engine::Ease::InOut}, {1.6f, 0.2f, engine::Ease::InOut}});
    // Hint can be left at any point of its pulse, so this short state exists to write the glow
    // back to zero before Idle, which has no tracks.
    c->AddState("Unhint", kHoldAtEnd).Track("Glow", engine::tweens::Alpha(), 0.0f, 0.0f);
    // A card tried on this prompt keeps a faint, small cross until the prompt is answered.
    auto& tried = c->AddState("Tried");
    // Wrong ends with the cross at scale zero; this brings it back smaller and paler as a lasting
    // mark.
    tried.Track("Cross", engine::tweens::Scale(), 0.6f, 0.6f);
    tried.Track("Cross", engine::tweens::Tint(), Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0.45f});
    c->AddState("Untried", kHoldAtEnd).Track("Cross", engine::tweens::Scale(), 0.0f, 0.0f);
    c->AddAnyStateTransition("Right").WhenTrigger("Right");
    c->AddAnyStateTransition("Wrong").WhenTrigger("Wrong");
    // Hint is entered from Idle alone, so a card that rests in Tried does not start to glow while
    // that state lasts.
    c->AddTransition("Idle", "Hint").WhenBool("Hint", true);
    c->AddTransition("Hint", "Unhint").WhenBool("Hint", false);
    c->AddTransition("Unhint", "Idle").AtEnd();
    c->AddTransition("Right", "Idle").AtEnd();
    // The exit with a condition stands ahead of the plain one, which would also match at the end
    // of the state and lead a tried card to Idle without its mark.
    c->AddTransition("Wrong", "Tried").AtEnd().WhenBool("Tried", true);
    c->AddTransition("Wrong", "Idle").AtEnd();
    c->AddTransition("Tried", "Untried").WhenBool("Tried", false);
    c->AddTransition("Untried", "Idle").AtEnd();
    return c;
}

// A trigger that plays a state once from wherever the animator is.
std::shared_ptr<engine::AnimatorController> OneShot(const char* trigger, float length,
                                                    const std::function<void(engine::AnimatorState&)>& tracks) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(trigger);
    c->AddState("Idle");
    // The callback runs here, during the call, and is not kept, so callers may capture their
    // locals by reference. The state lasts kHoldAtEnd longer than the tracks so that their last
    // keys are written.
    tracks(c->AddState("Play", length + kHoldAtEnd));
    c->AddAnyStateTransition("Play").WhenTrigger(trigger);
    c->AddTransition("Play", "Idle").AtEnd();
    return c;
}

}  // namespace

// Returns a reference, so a caller can switch motion off by assigning to it. This flag is separate
// from the saved preference, which stays as the player set it.
bool& MotionOffForRun() {
    static engine::WorldStatic<bool> off;
    return off.Get();
}

// Either source is enough: the flag for this run or the saved preference, which counts as off when
// it has not been set.
bool ReduceMotion(engine::World& world) { return MotionOffForRun() || world.prefs().GetInt(kReduceMotionKey, 0) != 0; }

void BindMotionToggle(engine::Toggle* toggle) {
    engine::World* w = &toggle->world();
    // Shows the saved preference alone, not the flag for the run. It is set without notifying, so
    // that opening the settings does not write the value back.
    toggle->SetIsOnWithoutNotify(w->prefs().GetInt(kReduceMotionKey, 0) != 0);
    // The listener keeps the world and not the toggle. The change is saved at once, but a round
    // already built keeps its animators, because AddRoundFeel reads the setting while building.
    toggle->onValueChanged.AddListener([w](bool on) {
        w->prefs().SetInt(kReduceMotionKey, on ? 1 : 0);
        w->prefs().Save();
    });
}

std::shared_ptr<engine::AnimatorController> CardPressController(bool calm) {
    // One controller for each value of calm, made on first use and shared by later callers.
    // Sharing works because its tracks hold scales and no position of a particular card; a change
    // to it would show on every card that uses it.
    static std::shared_ptr<engine::AnimatorController> shared[2];
    auto& made = shared[calm ? 1 : 0];
    if (made) return made;
    auto c = std::make_shared<engine::AnimatorController>();
    // While this bool stays true the card rests in Held after its press, so the press does not
    // repeat; it must turn false before the bool can start another. The Tap trigger starts a press
    // from any state.
    c->AddBool("Trigger");
    c->AddTrigger("Tap");
    c->AddState("Idle").Track("", engine::tweens::Scale(), 1.0f, 1.0f);
    auto& pressed = c->AddState("Pressed", calm ? 0.0f : 0.2f);
    if (calm)
        pressed.Track("", engine::tweens::Scale(), 1.0f, 1.0f);
    else
        pressed.Track("", engine::tweens::Scale(),
                      std::vector<Key>{{0.0f, 1.0f}, {0.07f, 0.88f, engine::Ease::Out}, {0.2f, 1.0f, engine::Ease::BackOut}});
    c->AddState("Held").Track("", engine::tweens::Scale(), 1.0f, 1.0f);
    c->AddAnyStateTransition("Pressed").WhenTrigger("Tap");
    c->AddTransition("Idle", "Pressed").WhenBool("Trigger", true);
    c->AddTransition("Pressed", "Held").AtEnd();
    c->AddTransition("Held", "Idle").WhenBool("Trigger", false);
    made = c;
    return made;
}

// Makes an object grow in when it is shown. ReplayOnEnable is given the animator and the state to
// replay, whose hash must come from the same name as the state added here.
void PopOnShow(GameObject* go, bool calm) {
    auto c = std::make_shared<engine::AnimatorController>();
    if (calm)
        c->AddState("Pop").Track("", engine::tweens::Scale(), 1.0f, 1.0f);
    else
        c->AddState("Pop", 0.32f).Track("", engine::tweens::Scale(),
                                        std::vector<Key>{{0.0f, 0.4f}, {0.32f, 1.0f, engine::Ease::BackOut}});
    auto animator = go->AddComponent<engine::Animator>(c);
    auto replay = go->AddComponent<ReplayOnEnable>();
    replay->animator = animator;
    replay->state = engine::Animator::StringToHash("Pop");
}

// Adds the overlays that CardFeelController animates. Their order among the children is the
// drawing order: glow and redden behind the answer, then the burst, the flash that covers the
// answer, and the cross on top. They start invisible and let touches through to the card.
void AddCardFeel(engine::Image* face, bool calm) {
    GameObject* go = &face->gameObject();
    // Behind the answer: the glow of a hinted card.
    // Wider than the face, so it lights the card's rim too, where the gold shows best.
    engine::Image* glow = Panel(go, "Glow", palette::Gold, 40);
    glow->raycastTarget = false;
    // Negative insets push the glow beyond the face, by 14 at the sides and top and by 22 at the
    // bottom.
    Stretch(&glow->gameObject(), {0, 0}, {1, 1}, -14, -22, -14, -14);
    glow->gameObject().SetAsFirstSibling();
    Fader(&glow->gameObject(), 0.0f);

    engine::Image* redden = Panel(go, "Redden", palette::Wrong, 32);
    redden->raycastTarget = false;
    Stretch(&redden->gameObject());
    redden->gameObject().SetSiblingIndex(1);  // behind the answer too, which stays readable
    Fader(&redden->gameObject(), 0.0f);

    GameObject* burst = Node(go, "Burst");
    // A point without size in the middle of the card, so the offsets in kBurst count from there.
    Place(burst, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (int i = 0; i < 5; ++i) {
        engine::Image* spark = Picture(burst, "Spark" + std::to_string(i + 1), "ui/sparkle", kClear);
        spark->raycastTarget = false;
        Place(&spark->gameObject(), {0.5f, 0.5f}, {0, 0}, {56, 56});
    }

    engine::Image* flash = Panel(go, "Flash", palette::Right, 32);
    flash->raycastTarget = false;
    Stretch(&flash->gameObject());
    Fader(&flash->gameObject(), 0.0f);
    engine::Image* tick = Picture(&flash->gameObject(), "Tick", "ui/tick");
    tick->raycastTarget = false;
    tick->preserveAspect = true;
    // Both anchors lie in the centre, so insets of -70 make a square of 140 by 140 whatever the
    // card's size.
    Stretch(&tick->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, -70, -70, -70, -70);

    engine::Image* cross = Picture(go, "Cross", "ui/cross");
    cross->raycastTarget = false;
    // The cross is centred 26 in from the top right corner. At 92 across it reaches 46 from its
    // centre and so sticks out 20 past both edges.
    Place(&cross->gameObject(), {1, 1}, {0.5f, 0.5f}, {-26, -26}, {92, 92});
    Rt(&cross->gameObject())->SetLocalScale(0.0f);

    // The position is read now, so the card must already be in its place: the shake would pull a
    // card moved later back to this spot.
    go->AddComponent<engine::Animator>(CardFeelController(Rt(go)->anchoredPosition(), calm));
}

// Adds feedback for whichever parts the round has; a missing part is skipped and its fields in
// AnswerFeel stay unset. The setting is read once here, so the whole round is either calm or
// lively.
void AddRoundFeel(engine::World& world, const RoundFeelParts& parts) {
    const bool calm = ReduceMotion(world);
    auto feel = world.CreateObject("Answer Feel")->AddComponent<AnswerFeel>();

    if (parts.promptCard && parts.prompt) {
        GameObject* card = &parts.promptCard->gameObject();
        // The prompt gets a group of its own so that it can fade against the fact. The track finds
        // it by path, so it must be called "Prompt" and sit directly under the card.
        Fader(&parts.prompt->gameObject(), 1.0f);
        engine::Label* fact = Text(card, "Fact", "", 150, palette::RightText);
        fact->SetBold(true);
        fact->SetWrapping(false);
        fact->SetBestFitRange(60, 130);
        Stretch(&fact->gameObject(), {0, 0}, {1, 1}, 30, 10, 30, 10);
        Fader(&fact->gameObject(), 0.0f);
        // The whole fact while the new card flips in, then the next prompt.
        feel->promptAnim = card->AddComponent<engine::Animator>(OneShot("Fact", 0.6f, [&](engine::AnimatorState& s) {
            // The fact stands alone for half a second, then the two texts cross-fade in the last
            // 0.1. At the end the prompt is back at full alpha, ready for the next question.
            s.Track("Fact", engine::tweens::Alpha(), std::vector<Key>{{0.0f, 1.0f}, {0.5f, 1.0f}, {0.6f, 0.0f}});
            s.Track("Prompt", engine::tweens::Alpha(), std::vector<Key>{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.6f, 1.0f}});
            if (!calm) s.Track("Fact", engine::tweens::Scale(), std::vector<Key>{{0.0f, 0.85f}, {0.2f, 1.0f, engine::Ease::BackOut}});
        }));
        feel->factText = fact;
    }
    if (parts.multiplier && !calm)
        feel->multiplierAnim = parts.multiplier->gameObject().AddComponent<engine::Animator>(
            OneShot("Pulse", 0.45f, [](engine::AnimatorState& s) {
                s.Track("", engine::tweens::Scale(),
                        std::vector<Key>{{0.0f, 1.0f}, {0.15f, 1.4f, engine::Ease::Out}, {0.45f, 1.0f, engine::Ease::BackOut}});
            }));
    if (parts.meter) {
        feel->meter = parts.meter;
        // Zero seconds in the calm version, so the meter takes its new value without a slide.
        feel->meterSeconds = calm ? 0.0f : 0.3f;
    }
    if (parts.streakCard && !calm) {
        GameObject* sparkles = Node(parts.streakCard, "Sparkles");
        Stretch(sparkles);
        const Vector2 spots[] = {{0.3f, 0.8f}, {0.55f, 0.25f}, {0.75f, 0.85f}, {0.95f, 0.4f}};
        for (int i = 0; i < 4; ++i) {
            engine::Image* spark = Picture(sparkles, "Spark" + std::to_string(i + 1), "ui/sparkle", kClear);
            spark->raycastTarget = false;
            Place(&spark->gameObject(), spots[i], {0.5f, 0.5f}, {0, 0}, {60, 60});
        }
        feel->meterAnim = sparkles->AddComponent<engine::Animator>(OneShot("Sparkle", 0.7f, [](engine::AnimatorState& s) {
            for (int i = 0; i < 4; ++i) {
                const std::string path = "Spark" + std::to_string(i + 1);
                // The sparkles begin 0.08 apart, at 0, 0.08, 0.16 and 0.24. The last is fully lit
                // at 0.39, and they fade together until 0.7.
                const float at = 0.08f * static_cast<float>(i);
                s.Track(path, engine::tweens::Tint(),
                        std::vector<KeyC>{{0.0f, kClear}, {at, kClear}, {at + 0.15f, Color::White()},
                                          {0.7f, kClear}});
                s.Track(path, engine::tweens::Scale(),
                        std::vector<Key>{{0.0f, 0.3f}, {at, 0.3f}, {at + 0.2f, 1.2f, engine::Ease::BackOut}, {0.7f, 0.6f}});
            }
        }));
    }
    if (parts.clock && parts.clockText) {
        feel->clock = parts.clock;
        feel->clockText = parts.clockText;
        feel->warnColour = palette::Warn;
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddBool("Warn");
        // Writes scale 1 itself, because the warning can end in the middle of a pulse and would
        // otherwise leave the clock enlarged.
        c->AddState("Calm").Track("", engine::tweens::Scale(), 1.0f, 1.0f);
        // Unlike the one-shot effects this follows a bool, so the pulse repeats for as long as
        // Warn is set. The calm version keeps the scale at 1, and the warning colour is handed
        // over in both cases.
        auto& warn = c->AddState("Warn", calm ? 0.0f : 1.0f);
        if (calm)
            warn.Track("", engine::tweens::Scale(), 1.0f, 1.0f);
        else
            warn.Loop().Track("", engine::tweens::Scale(),
                              std::vector<Key>{{0.0f, 1.0f}, {0.5f, 1.1f, engine::Ease::InOut}, {1.0f, 1.0f, engine::Ease::InOut}});
        c->AddTransition("Calm", "Warn").WhenBool("Warn", true);
        c->AddTransition("Warn", "Calm").WhenBool("Warn", false);
        feel->clockAnim = parts.clockText->gameObject().AddComponent<engine::Animator>(c);
    }
}

// Puts a tick beside the correct answer and a cross beside the attempts of a results row, and
// passes both cells and both marks to ResultMarks.
void AddResultMarks(ResultsButton* row) {
    auto marks = row->gameObject().AddComponent<ResultMarks>();
    marks->correctAnswer = row->CorrectAnswer;
    marks->attempts = row->Attempts;
    auto mark = [&](const engine::Ref<engine::Label>& cell, const char* name, const char* sprite) {
        GameObject* go = &cell->gameObject();
        // The picture is a sibling of the label, not its child, so it is anchored to the same
        // parent at the label's left edge and 10 further in.
        engine::Image* image = Picture(go->parent(), name, sprite);
        image->raycastTarget = false;
        // In the cell's left inset, which the end screen's layout file leaves wide for it.
        engine::RectTransform* rt = Rt(go);
        Place(&image->gameObject(), {rt->anchorMin().x, 0.5f}, {0, 0.5f}, {10, 0}, {44, 44});
        return &image->gameObject();
    };
    marks->tick = mark(row->CorrectAnswer, "Tick", "ui/tick");
    marks->cross = mark(row->Attempts, "Cross", "ui/cross");
}

// Creates the stars, the three lines of praise and the best score card, and gives RoundSummary the
// references. The objects are made here, but which star or line shows is not decided here.
void AddEndSummary(LayoutBinder& layout, GameObject* page) {
    auto summary = page->AddComponent<RoundSummary>();

    GameObject* stars = layout.Lay(Node(page, "Stars"));
    for (int i = 0; i < 3; ++i) {
        const float left = static_cast<float>(i) / 3.0f, right = static_cast<float>(i + 1) / 3.0f;
        // The unlit star is a pale outline of the same shape, so a missing star reads as missing
        // by its look and not only by its colour.
        engine::Image* unlit = Picture(stars, "Star" + std::to_string(i + 1), "ui/star_empty");
        unlit->raycastTarget = false;
        unlit->preserveAspect = true;
        Stretch(&unlit->gameObject(), {left, 0}, {right, 1}, 4, 4, 4, 4);
        // The lit star is a child stretched over the unlit one, so switching it off uncovers the
        // outline in the same place.
        engine::Image* lit = Picture(&unlit->gameObject(), "Lit", "ui/star");
        lit->raycastTarget = false;
        lit->preserveAspect = true;
        Stretch(&lit->gameObject());
        // Every star needs a controller of its own, since the delay depends on its index.
        lit->gameObject().AddComponent<engine::Animator>(StarController(i));
        summary->starsLit[i] = &lit->gameObject();
    }

    // The order is part of the contract with RoundSummary, which receives the lines by index, from
    // the mildest praise to the strongest.
    const char* keys[] = {"end.keep", "end.good", "end.great"};
    for (int i = 0; i < 3; ++i) {
        engine::Label* line = Localized(page, std::string("Line") + std::to_string(i + 1), keys[i], 48, palette::Grape);
        line->SetBold(true);
        line->SetWrapping(false);
        line->SetBestFitRange(28, 48);
        layout.Lay(line);
        summary->lines[i] = &line->gameObject();
    }

    engine::Image* best = layout.Lay(Panel(page, "BestCard", palette::Cream, 32));
    engine::Label* caption = Localized(&best->gameObject(), "Caption", "end.best", 40, palette::Ink);
    caption->SetWrapping(false);
    caption->SetBestFitRange(24, 40);
    Stretch(&caption->gameObject(), {0, 0.55f}, {1, 1}, 14, 0, 14, 8);
    // The zero is a starting text; RoundSummary holds the label through bestText.
    engine::Label* number = Text(&best->gameObject(), "Best", "0", 72, palette::Ink);
    number->SetBold(true);
    Stretch(&number->gameObject(), {0, 0}, {1, 0.6f}, 14, 8, 14, 0);
    summary->bestText = number;
}

}  // namespace app
