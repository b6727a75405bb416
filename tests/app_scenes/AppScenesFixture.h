#pragma once

// The app's own world and scenes, from start-up to the title, with a silent audio backend and the
// log captured: for tests that drive the real screens.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/round/RoundCards.h"

namespace fs = std::filesystem;

class AppScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("fs-appscenes-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.headless = true;
        options.profile = (dir / "profile").string();
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }
    // Runs the app's start-up until the title shows (or a frame limit passes).
    void Launch() {
        world = std::make_unique<engine::World>();
        log = &world->log().Captured();
        app::ConfigureWorld(*world, options);
        engine::AudioSystem::Install(*world, std::make_unique<engine::SilentAudioBackend>());
        world->LoadSceneNow(app::FirstScene());
        for (int i = 0; i < 120 && world->scenes().activeSceneName() != "Title Scene"; ++i) world->Step(1.0f / 60.0f);
        world->Step(1.0f / 60.0f);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
    }
    // A tap at the centre of the shown object, through the input path, and the frames that
    // apply what it asked for.
    void Tap(const engine::GameObject* go, int frames = 2) {
        ASSERT_NE(go, nullptr);
        world->Service<engine::InputQueue>()->PushTap(go->GetComponent<engine::RectTransform>()->screenRect().center());
        Step(frames);
    }
    void Tap(const std::string& path, int frames = 2) {
        engine::GameObject* go = world->Find(path);
        ASSERT_NE(go, nullptr) << path << " in " << world->scenes().activeSceneName();
        Tap(go, frames);
    }
    void Key(engine::Key key, int frames = 2) {
        world->Service<engine::InputQueue>()->Push(engine::KeyEvent{key});
        Step(frames);
    }
    std::string Scene() { return world->scenes().activeSceneName(); }
    // Taps the round's cards in turn (a wrong one's light is over before the next) until the
    // round ends; a round with a small question limit ends within a few taps.
    void TapCardsUntilTheRoundEnds() {
        for (int tries = 0; tries < 10 && Scene() == "Game Scene"; ++tries) {
            auto cards = world->FindObjectsOfType<DataHandler>();
            ASSERT_FALSE(cards.empty());
            Tap(&cards[static_cast<std::size_t>(tries) % cards.size()]->gameObject());
            Step(70);
        }
    }
    std::string TextAt(const std::string& path) {
        engine::GameObject* go = world->Find(path);
        auto label = go ? go->GetComponent<engine::Label>() : nullptr;
        return label ? label->text() : "<no label at " + path + ">";
    }
    std::string PlayCaption() {
        engine::GameObject* label = world->Find("Canvas/Page/Play/Label");
        return label ? label->GetComponent<engine::Label>()->text() : "<none>";
    }

    fs::path dir;
    app::Options options;
    std::unique_ptr<engine::World> world;
    engine::CaptureLogSink* log = nullptr;
};
