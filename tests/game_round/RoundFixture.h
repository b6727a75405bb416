#pragma once

// Plays rounds through the real scenes: the app's own world set-up, the start-up scene with the
// persistent managers, the game scene and the end scene, with taps through the input path.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/content/ContentLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UseData.h"
#include "game/round/AddScore.h"
#include "game/round/EndScreen.h"
#include "game/round/RoundCards.h"
#include "game/round/RoundClock.h"

namespace roundtest {

constexpr float kFrame = 1.0f / 60.0f;

// A game-mode document with one sheet of these prompts and answers.
nlohmann::json SheetDocument(const std::string& code, const std::vector<std::string>& questions,
                             const std::vector<std::string>& answers);

// n facts "k + 0" answered by "k": n different answers.
nlohmann::json CountingSheet(const std::string& code, int n);

class RoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new run of the app on the test's profile folder: the world, its services, a recording
    // audio backend and the start-up scene, stepped until the title shows. A scripted random
    // source replaces the seeded one when asked for.
    void Launch(bool scriptedRandom = false);
    // Ends the run the way the app quits: the preferences are saved.
    void Quit();

    // Round settings, as the settings panel leaves them in the session state.
    void Settings(bool useTime, float seconds, int questionLimit);

    // Chooses the sheet the way the sub-game chooser does and steps until the round shows.
    void Play(const engine::Ref<DataSheet>& sheet);
    void PlayShipped(const std::string& code);
    // Loads a test sheet into a content library of the test's own and plays it.
    void PlayDocument(const nlohmann::json& doc);
    // Plays a sheet the test built by hand (no content validation).
    void PlayHandMade(std::vector<std::string> questions, std::vector<std::string> answers);

    // The opening help panel's button, tapped.
    void CloseHelp();

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // A tap at the centre of the object's rectangle, then the frame that handles it.
    void Tap(const engine::GameObject& go);
    void Tap(const std::string& path);
    // A key press, then the frame that handles it.
    void Press(engine::Key key);

    engine::World& world() { return *world_; }
    UseData& data() { return *UseData::instance.Get(); }
    Target& target() { return *QuestionGenerator::instance.Get()->targetData; }
    AddScore& score() { return *world_->FindObjectOfType<AddScore>(); }
    Timer& timer() { return *world_->FindObjectOfType<Timer>(); }
    PanelManager& panels() { return *world_->FindObjectOfType<PanelManager>(); }
    ButtonManager& registry() { return *ButtonManager::instance.Get(); }
    std::string scene() { return world_->scenes().activeSceneName(); }
    std::string Text(const std::string& path);

    std::string Prompt();
    // The cards on the table (shown ones), in panel order.
    std::vector<DataHandler*> Cards();
    std::vector<std::string> CardTexts();
    // The answer the sheet gives for the prompt shown.
    std::string ExpectedAnswer();
    DataHandler* RightCard();
    DataHandler* WrongCard();
    void TapRight() { Tap(RightCard()->gameObject()); }
    void TapWrong() { Tap(WrongCard()->gameObject()); }

    // How many times a clip was started ("right", "wrong", "multiplier_up", ...).
    int Plays(const std::string& clip) const;
    int Warnings() const;
    std::string LogText() const;

    std::filesystem::path profile;
    std::unique_ptr<engine::World> world_;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::ScriptedRandom* scripted = nullptr;
    std::unique_ptr<app::ContentLibrary> ownSheets;
    std::vector<std::unique_ptr<DataSheet>> handMade;
    std::vector<std::unique_ptr<GameModeData>> handMadeModes;
};

}  // namespace roundtest
