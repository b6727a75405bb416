#include "app/scenes/MenuFeel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/RoundFeel.h"
#include "app/scenes/Ui.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Tweens.h"

namespace app {

namespace {

using namespace ui;
using Key = engine::Keyframe<float>;
using Key2 = engine::Keyframe<Vector2>;

// Seen once per computer: the arrow that shows the sheet list scrolls.
constexpr const char* kScrollHintKey = "ScrollHintShown";

// Screens fade in quicker than the ten frames any screenshot of a new screen waits.
constexpr float kFadeSeconds = 0.15f;
// How far the soft edge of a scrolling list reaches in.
constexpr float kFadeHeight = 72.0f;
// The slow drift of the title needs no more frames than this a second.
constexpr float kDriftWake = 1.0f / 6.0f;
// The title's clouds and sun move for a while after it opens and then come to rest where they
// are, so a title left alone on a school computer draws nothing and the machine can idle.
constexpr float kTitleLifeSeconds = 30.0f;

engine::Animator* Animate(GameObject* go, std::shared_ptr<engine::AnimatorController> c, bool unscaled, float wake = 0.0f) {
    auto animator = go->AddComponent<engine::Animator>(std::move(c));
    if (unscaled) animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->wakeInterval = wake;
    return animator;
}

// Shows the soft edge only while the list is longer than its view (a turned screen may change
// that), and the arrow until the list is first scrolled; after that the arrow never comes back.
class ScrollHint : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::GameObject> edge;
    engine::Ref<engine::GameObject> arrow;

protected:
    void Update() override {
        if (!scroll || !scroll->content) return;
        const float view = scroll->gameObject().GetComponent<engine::RectTransform>()->rect().height;
        const bool scrolls = scroll->content->rect().height > view + 1.0f;
        if (edge && edge->activeSelf() != scrolls) edge->SetActive(scrolls);
        if (!arrow) return;
        if (arrow->activeSelf() != scrolls) arrow->SetActive(scrolls);
        if (scrolls && scroll->verticalNormalizedPosition() < 0.97f) {
            world().Destroy(arrow.Get());
            arrow = {};
            world().prefs().SetInt(kScrollHintKey, 1);
            world().prefs().Save();
        }
    }
};

}  // namespace

void FadeInScreen(GameObject* page) {
    if (ReduceMotion(page->world())) return;
    auto group = page->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;  // the first frame drawn is already the fade's start
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("In", kFadeSeconds).Track("", engine::tweens::Alpha(), 0.0f, 1.0f, engine::Ease::Out);
    Animate(page, c, true);
}

void PopIn(GameObject* tile, int index) {
    if (ReduceMotion(tile->world())) return;
    // A long list does not keep its last tiles waiting: past the first few they pop together.
    const float start = 0.04f * static_cast<float>(std::min(index, 8));
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Pop", start + 0.22f)
        .Track("", engine::tweens::Scale(),
               std::vector<Key>{{0.0f, 0.7f}, {start, 0.7f}, {start + 0.22f, 1.0f, engine::Ease::Out}});
    Rt(tile)->SetLocalScale(0.7f);
    Animate(tile, c, true);
}

void AddTitleLife(GameObject* canvas) {
    const bool calm = ReduceMotion(canvas->world());
    GameObject* sky = Node(canvas, "Sky");
    Stretch(sky);
    // Behind the page: just above the background picture.
    if (GameObject* page = canvas->Find("Page")) sky->SetSiblingIndex(page->GetSiblingIndex());

    struct Cloud {
        Vector2 anchor, size;
        float drift, seconds;
    };
    const Cloud clouds[] = {
        {{0.3f, 0.9f}, {300, 150}, 160, 38},
        {{0.74f, 0.62f}, {240, 120}, -140, 31},
        {{0.16f, 0.45f}, {200, 100}, 120, 45},
    };
    for (int i = 0; i < 3; ++i) {
        const Cloud& cloud = clouds[i];
        engine::Image* image = Picture(sky, "Cloud" + std::to_string(i + 1), "ui/cloud");
        image->raycastTarget = false;
        Place(&image->gameObject(), cloud.anchor, {0.5f, 0.5f}, {0, 0}, cloud.size);
        if (calm) continue;
        auto c = std::make_shared<engine::AnimatorController>();
        const float half = cloud.seconds / 2;
        c->AddState("Drift", cloud.seconds)
            .Loop()
            .Track("", engine::tweens::Position(),
                   std::vector<Key2>{{0.0f, {0, 0}}, {half, {cloud.drift, 0}, engine::Ease::InOut}, {cloud.seconds, {0, 0}, engine::Ease::InOut}});
        Animate(&image->gameObject(), c, true, kDriftWake)->playLimit = kTitleLifeSeconds;
    }
    engine::Image* sun = Picture(sky, "Sun", "ui/sun");
    sun->raycastTarget = false;
    Place(&sun->gameObject(), {0, 1}, {0.5f, 0.5f}, {150, -150}, {180, 180});
    if (calm) return;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Bob", 4.0f).Loop().Track(
        "", engine::tweens::Position(),
        std::vector<Key2>{{0.0f, {0, 0}}, {2.0f, {0, 18}, engine::Ease::InOut}, {4.0f, {0, 0}, engine::Ease::InOut}});
    Animate(&sun->gameObject(), c, true, kDriftWake)->playLimit = kTitleLifeSeconds;
}

void AddScrollHint(engine::ScrollRect* scroll) {
    GameObject* view = &scroll->gameObject();
    engine::World& world = view->world();
    // Bands of the page's cream, thicker towards the edge: the row that peeks in fades out.
    GameObject* fade = Node(view, "EdgeFade");
    Stretch(fade, {0, 0}, {1, 0}, 0, 0, 0, -kFadeHeight);
    constexpr int kBands = 6;
    for (int i = 0; i < kBands; ++i) {
        const float alpha = 0.85f * static_cast<float>(kBands - i) / kBands;
        engine::Image* band = Panel(fade, "Band" + std::to_string(i + 1), Color::Hex(0xFFF4E0, alpha), 0);
        band->raycastTarget = false;
        const float step = kFadeHeight / kBands;
        Stretch(&band->gameObject(), {0, 0}, {1, 0}, 0, step * static_cast<float>(i), 0, -step * static_cast<float>(i + 1));
    }

    auto hint = view->AddComponent<ScrollHint>();
    hint->scroll = scroll;
    hint->edge = fade;
    if (world.prefs().GetInt(kScrollHintKey, 0) != 0) return;
    engine::Image* arrow = Picture(view, "ScrollArrow", "ui/arrow_down");
    arrow->raycastTarget = false;
    Place(&arrow->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 20}, {96, 96});
    if (!ReduceMotion(world)) {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Bounce", 1.0f).Loop().Track(
            "", engine::tweens::Position(),
            std::vector<Key2>{{0.0f, {0, 20}}, {0.5f, {0, 44}, engine::Ease::Out}, {1.0f, {0, 20}, engine::Ease::In}});
        Animate(&arrow->gameObject(), c, true, 1.0f / 30.0f);
    }
    hint->arrow = &arrow->gameObject();
}

}  // namespace app
