// The round's keyboard and the menus' Escape, each on its own in a bare world: which key does
// what, and which keys are left to others.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/BackOnEscape.h"
#include "game/round/RoundCards.h"
#include "game/round/RoundClock.h"
#include "game/round/RoundKeys.h"

namespace {

engine::KeyEvent Down(engine::Key key) { return {key, true, false}; }
engine::Key Digit(int d) { return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + d); }

class Keys : public ::testing::Test {
protected:
    // `cards` tagged cards under one panel; each press is recorded by the card's index.
    void Table(int cards) {
        engine::GameObject* panel = world.CreateObject("Panel");
        for (int i = 0; i < cards; ++i) {
            engine::GameObject* go = world.CreateObject("Card", panel);
            go->AddComponent<engine::RectTransform>();
            go->SetTag("DHS");
            auto button = go->AddComponent<engine::Button>();
            button->onClick.AddListener([this, i] { pressed.push_back(i); });
            go->AddComponent<DataHandler>()->button = button;  // as the round's Init leaves it
        }
        engine::GameObject* managers = world.CreateObject("Panels");
        panels = managers->AddComponent<PanelManager>();
        help = world.CreateObject("Help");
        panels->InstructionsPanel = help;
        keys = world.CreateObject("Keyboard")->AddComponent<RoundKeys>();
        keys->panels = panels;
    }
    engine::World world;
    PanelManager* panels = nullptr;
    engine::GameObject* help = nullptr;
    RoundKeys* keys = nullptr;
    std::vector<int> pressed;
};

TEST_F(Keys, DigitsPressTheCardsInReadingOrderAndOnlyWhilePlaying) {
    struct Case {
        int cards;
        int digit;
        int card;  // -1: none
    };
    const Case cases[] = {{10, 1, 0}, {10, 5, 4}, {10, 9, 8}, {10, 0, 9}, {5, 5, 4}, {5, 6, -1}, {5, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards, digit " << c.digit);
        pressed.clear();
        Table(c.cards);
        EXPECT_TRUE(keys->OnKey(Down(Digit(c.digit))));
        EXPECT_EQ(pressed, c.card < 0 ? std::vector<int>{} : std::vector<int>{c.card});
        for (auto* go : world.FindGameObjectsWithTag("DHS")) go->SetTag("Untagged");
    }

    pressed.clear();
    Table(5);
    // The card that moved to the front of its grid reads first.
    world.FindGameObjectsWithTag("DHS").back()->SetSiblingIndex(0);
    keys->OnKey(Down(engine::Key::Digit1));
    EXPECT_EQ(pressed, std::vector<int>{4});

    pressed.clear();
    panels->gamePaused = true;
    EXPECT_TRUE(keys->OnKey(Down(engine::Key::Digit1)));  // taken, so nothing else acts on it
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Keys, SpaceAndEscapePauseEnterClosesOnlyAShownHelpAndOtherKeysPass) {
    Table(5);
    EXPECT_TRUE(keys->OnKey(Down(engine::Key::Space)));
    EXPECT_TRUE(panels->gamePaused);
    EXPECT_TRUE(keys->OnKey(Down(engine::Key::Escape)));
    EXPECT_FALSE(panels->gamePaused);

    help->SetActive(false);
    EXPECT_TRUE(keys->OnKey(Down(engine::Key::Enter)));
    EXPECT_FALSE(panels->gamePaused);
    help->SetActive(true);
    panels->gamePaused = true;  // the help shows over a paused round
    EXPECT_TRUE(keys->OnKey(Down(engine::Key::Enter)));
    EXPECT_FALSE(panels->gamePaused);
    EXPECT_FALSE(help->activeSelf());

    EXPECT_FALSE(keys->OnKey({engine::Key::Digit1, false, false}));  // released
    EXPECT_FALSE(keys->OnKey({engine::Key::Space, true, true}));     // held
    EXPECT_FALSE(keys->OnKey(Down(engine::Key::Tab)));
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(panels->gamePaused);
}

TEST(BackOnEscape, EscapeGoesBackOncePerPressAndNothingElseDoes) {
    engine::World world;
    auto escape = world.CreateObject("Keyboard")->AddComponent<BackOnEscape>();
    EXPECT_FALSE(escape->OnKey(Down(engine::Key::Escape)));  // nowhere to go back to
    int backs = 0;
    escape->back = [&backs] { ++backs; };
    EXPECT_TRUE(escape->OnKey(Down(engine::Key::Escape)));
    EXPECT_FALSE(escape->OnKey({engine::Key::Escape, true, true}));
    EXPECT_FALSE(escape->OnKey({engine::Key::Escape, false, false}));
    EXPECT_FALSE(escape->OnKey(Down(engine::Key::Enter)));
    EXPECT_EQ(backs, 1);
}

}  // namespace
