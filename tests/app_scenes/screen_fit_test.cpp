// Every real screen on the devices the game is made for, measured from the world's objects: no
// control lies outside the safe area (under a notch or a rounded corner), no two buttons overlap,
// and every shown text fits its rectangle.
#include <algorithm>
#include <vector>

#include "AppScenesFixture.h"
#include "app/DeviceProfiles.h"
#include "app/scenes/Players.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "engine/services/ProgressStore.h"
#include "game/core/UseData.h"
#include "game/menus/SubGamemodeSelectionButton.h"
#include "game/round/RoundCards.h"

namespace {

constexpr float kSlack = 0.5f;  // pixels: rounding of the scaled canvas

engine::Rect Intersection(engine::Rect a, engine::Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlap(engine::Rect a, engine::Rect b) {
    engine::Rect both = Intersection(a, b);
    return both.width > kSlack && both.height > kSlack;
}

bool Inside(engine::Rect inner, engine::Rect outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The part of an element the player can see and touch: a scroll view clips it to its viewport.
engine::Rect Visible(const engine::GameObject& go) {
    engine::Rect r = go.GetComponent<engine::RectTransform>()->screenRect();
    for (const engine::GameObject* up = go.parent(); up; up = up->parent())
        if (auto mask = up->GetComponent<engine::RectMask>()) r = Intersection(r, mask->clipRect());
    return r;
}

bool IsAncestor(const engine::GameObject& a, const engine::GameObject& b) {
    for (const engine::GameObject* up = b.parent(); up; up = up->parent())
        if (up == &a) return true;
    return false;
}

class ScreenFit : public AppScenesTest {
protected:
    // Whether a tap at the middle of the control reaches it, rather than a dialog drawn over it
    // (a card under the pause menu): only controls within reach can be mistaken for one another.
    bool WithinReach(const engine::GameObject& go) {
        engine::GameObject* hit = world->GetSystem<engine::UISystem>()->Raycast(*world, Visible(go).center());
        return hit && (hit == &go || IsAncestor(go, *hit));
    }

    // The checks on whatever the world shows now, then again two frames after the window turns
    // from wide to tall (or the other way) and two frames after it turns back: every screen
    // re-lays itself that soon.
    void CheckScreen(const std::string& screen) {
        Check(screen);
        engine::Screen& shape = world->screen();
        const int width = shape.width(), height = shape.height();
        shape.SetSize(height, width);
        Step(2);
        Check(screen + ", turned");
        shape.SetSize(width, height);
        Step(2);
        Check(screen + ", turned back");
        ++screens;
    }
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        const engine::Rect safe = world->screen().safeArea();
        std::vector<engine::GameObject*> buttons;
        for (engine::Selectable* control : world->FindObjectsOfType<engine::Selectable>()) {
            engine::GameObject& go = control->gameObject();
            engine::Rect seen = Visible(go);
            if (seen.width <= kSlack || seen.height <= kSlack) continue;  // scrolled out of view
            EXPECT_TRUE(Inside(seen, safe)) << go.Path() << " at " << seen.x << "," << seen.y << " " << seen.width
                                            << "x" << seen.height;
            if (control->IsInteractable() && go.GetComponent<engine::Button>() && WithinReach(go)) buttons.push_back(&go);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                // A button drawn on another (a close cross on its card) is part of it.
                if (IsAncestor(*buttons[i], *buttons[j]) || IsAncestor(*buttons[j], *buttons[i])) continue;
                EXPECT_FALSE(Overlap(Visible(*buttons[i]), Visible(*buttons[j])))
                    << buttons[i]->Path() << " and " << buttons[j]->Path();
            }
        for (engine::Label* label : world->FindObjectsOfType<engine::Label>()) {
            if (label->text().empty()) continue;
            EXPECT_TRUE(label->fits()) << label->gameObject().Path() << ": " << label->text();
        }
    }
    int screens = 0;
};

// Each device profile (phones and tablets both ways up, a laptop, a 4K monitor) walks every screen: the title, the app modes, both groups of game modes, the
// sheets, a ten-card round with its help and pause menu, a five-card round, the end screen and its
// review list, the players' screens and the facts map.
TEST_F(ScreenFit, EveryScreenOnEveryDeviceKeepsItsControlsSafeApartAndItsTextsInside) {
    // And a window exactly the reference size with a safe area inset on every side, smaller than
    // the reference both ways.
    std::vector<app::DeviceProfile> devices(app::DeviceProfiles().begin(), app::DeviceProfiles().end());
    ASSERT_GE(devices.size(), 6u);
    devices.push_back({"inset-window", 1920, 1080, 160, 60, 160, 60, 96});
    for (const app::DeviceProfile& device : devices) {
        SCOPED_TRACE(device.name);
        screens = 0;
        app::ApplyDeviceProfile(device, options);
        Launch();
        CheckScreen("title");
        Tap("Canvas/Page/Play");
        CheckScreen("app mode");
        Tap("Canvas/Page/PlayByLevel");
        CheckScreen("levels");
        Key(engine::Key::Escape);
        Tap("Canvas/Page/PlayByTopic");
        CheckScreen("topics");
        Tap("Canvas/Page/PlayByTopicSelection/Times_Tables");
        ASSERT_EQ(Scene(), "RowChooser");
        CheckScreen("sheets");

        // The 1 times table, at the top of the list: twelve facts, ten cards.
        auto sheets = world->FindObjectsOfType<SubGamemodeSelectionButton>();
        auto first = std::find_if(sheets.begin(), sheets.end(), [](SubGamemodeSelectionButton* b) {
            return b->dataSheet && b->dataSheet->groupCode == "TT-01";
        });
        ASSERT_NE(first, sheets.end());
        Tap(&(*first)->gameObject(), 3);
        ASSERT_EQ(Scene(), "Game Scene");
        CheckScreen("round help");
        Tap("Canvas/InstructionsPanel/Go");
        Step(70);  // the fade-in is over
        EXPECT_EQ(world->FindObjectsOfType<DataHandler>().size(), 10u);
        CheckScreen("ten-card round");
        Key(engine::Key::Escape);
        CheckScreen("pause");

        // A one-question round of a five-card sheet, played to its end.
        Tap("Canvas/MenuPanel/round.choose");
        ASSERT_EQ(Scene(), "RowChooser");
        UseData::instance.Get()->maxQuestionCount = 1;
        Key(engine::Key::Escape);
        Tap("Canvas/Page/PlayByTopicSelection/Doubling");
        ASSERT_EQ(Scene(), "RowChooser");
        sheets = world->FindObjectsOfType<SubGamemodeSelectionButton>();
        ASSERT_FALSE(sheets.empty());
        Tap(&sheets.front()->gameObject(), 3);
        ASSERT_EQ(Scene(), "Game Scene");
        Tap("Canvas/InstructionsPanel/Go");
        Step(70);
        EXPECT_EQ(world->FindObjectsOfType<DataHandler>().size(), 5u);
        CheckScreen("five-card round");
        TapCardsUntilTheRoundEnds();
        ASSERT_EQ(Scene(), "End Scene");
        Step(30);
        CheckScreen("end");
        Tap("Canvas/Page/end.review", 5);
        CheckScreen("review");

        // Seven players (the longest name a player may have among them) and "+": "Who's
        // playing?", the new-player card, the grown-ups' list and the facts map of the player
        // who has just played, on a table tab and on the longest list.
        auto* store = world->Service<engine::ProgressStore>();
        ASSERT_NE(store, nullptr);
        const std::int64_t played = store->CurrentProfile();
        for (const char* name : {"Sam", "Maximilian-Josef", "Mia", "Leo", "Zoë", "Ana"})
            ASSERT_NE(store->AddProfile(name, "animals/owl"), 0);
        app::PlayFromTitle(*world);
        Step(3);
        ASSERT_EQ(Scene(), "Players");
        CheckScreen("who's playing");
        // A popup's card keeps its size for the screen's shape; the window is not turned under it,
        // which would leave the device's side insets on a tall screen.
        Tap("Canvas/Page/Players/AddPlayer", 40);
        Check("new player");
        Tap("PopUpManager/CustomContent/NewPlayer/Card/Cancel", 40);
        app::OpenPlayersManager(*world);
        Step(40);
        Check("players");
        Tap("PopUpManager/CustomContent/Players/Card/Close", 40);
        app::ShowProgress(*world, played);
        Step(3);
        ASSERT_EQ(Scene(), "Progress");
        CheckScreen("facts map");
        Tap("Canvas/Page/Tabs/Tab_halves");
        CheckScreen("facts map, halves");
        EXPECT_EQ(screens, 14);
        // The next device starts with one player again.
        for (const auto& player : store->Profiles())
            if (player.id != played) store->DeleteProfile(player.id);
    }
}

}  // namespace
