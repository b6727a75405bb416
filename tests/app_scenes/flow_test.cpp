// The way between the menus and the rounds through the real scenes: the sub-game chooser's code
// label and start sound, and "Choose another" from the pause menu and the end screen.
#include <cmath>

#include "AppScenesFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/MusicManager.h"
#include "game/core/UseData.h"
#include "game/menus/SubGamemodeSelectionButton.h"
#include "game/round/RoundCards.h"

namespace {

class Flow : public AppScenesTest {
protected:
    void OpenTimesTables() {
        Tap("Canvas/Page/Play");
        Tap("Canvas/Page/PlayByTopic");
        Tap("Canvas/Page/PlayByTopicSelection/Times_Tables");
        ASSERT_EQ(Scene(), "RowChooser");
    }
    // The first sheet button of the chooser, tapped; the round opens on its help panel.
    void ChooseFirstSheet() {
        auto buttons = world->FindObjectsOfType<SubGamemodeSelectionButton>();
        ASSERT_FALSE(buttons.empty());
        Tap(&buttons.front()->gameObject(), 3);
        ASSERT_EQ(Scene(), "Game Scene");
    }
    std::size_t StartSounds() { return world->FindGameObjectsWithTag("StartSFX").size(); }
    bool MenuMusicPlays() {
        auto music = MusicManager::instance.Get();
        return music && music->musicSource && music->musicSource == music->sources.at(0) && music->musicSource->isPlaying();
    }
};

TEST_F(Flow, TheChooserShowsNoCodeBeforeAChoiceAndKeepsOneStartSoundOverVisits) {
    Launch();
    OpenTimesTables();
    EXPECT_EQ(TextAt("Canvas/Page/GameCode/Label"), "");
    for (int visit = 0; visit < 3; ++visit) {
        Key(engine::Key::Escape);
        ASSERT_EQ(Scene(), "Gamemode");
        Tap("Canvas/Page/PlayByTopicSelection/Times_Tables");
        ASSERT_EQ(Scene(), "RowChooser");
    }
    EXPECT_EQ(StartSounds(), 1u);
}

// Choosing a sheet plays a sound of its own, over before the round's fanfare is heard, so the two
// never sound at once.
TEST_F(Flow, TheStartSoundEndsBeforeTheRoundFanfareBegins) {
    Launch();
    OpenTimesTables();
    engine::GameObject* holder = world->FindWithTag("StartSFX");
    ASSERT_NE(holder, nullptr);
    const engine::AudioClip* start = holder->GetComponent<engine::AudioSource>()->clip.Get();
    ASSERT_NE(start, nullptr);
    auto music = MusicManager::instance.Get();
    const engine::AudioClip* fanfare = music->SFX.at(0).Get();
    ASSERT_NE(fanfare, nullptr);
    for (const auto& clip : music->SFX) EXPECT_NE(clip.Get(), start) << clip->name();
    std::size_t firstSound = 0;
    const auto& samples = fanfare->samples();
    while (firstSound < samples.size() && std::abs(samples[firstSound]) < 1e-3f) ++firstSound;
    const double silentLead = double(firstSound) / fanfare->sampleRate();
    EXPECT_LE(start->length(), silentLead);
}

TEST_F(Flow, ChooseAnotherLeadsBackToTheSheetsOfTheModeFromPauseAndFromTheEnd) {
    Launch();
    OpenTimesTables();
    ChooseFirstSheet();
    const std::string code = UseData::instance.Get()->activeDataCode;

    // From the pause menu: the chooser of the same mode, running, with the menu music.
    Tap("Canvas/InstructionsPanel/Go");
    Key(engine::Key::Escape);
    Tap("Canvas/MenuPanel/round.choose");
    ASSERT_EQ(Scene(), "RowChooser");
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_EQ(TextAt("Canvas/Page/GameCode/Label"), code);
    EXPECT_TRUE(MenuMusicPlays());
    EXPECT_EQ(StartSounds(), 1u);

    // From the end screen of a one-question round.
    UseData::instance.Get()->maxQuestionCount = 1;
    ChooseFirstSheet();
    Tap("Canvas/InstructionsPanel/Go");
    TapCardsUntilTheRoundEnds();
    ASSERT_EQ(Scene(), "End Scene");
    Tap("Canvas/Page/end.choose");
    EXPECT_EQ(Scene(), "RowChooser");
    EXPECT_EQ(TextAt("Canvas/Page/GameCode/Label"), code);
    EXPECT_TRUE(MenuMusicPlays());
}

}  // namespace
