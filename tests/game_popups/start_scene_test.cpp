// The app's start-up makes the popup manager with the other persistent managers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/scenes/PopupTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/popups/PopUpManager.h"

namespace {

using VantrePopupManager::PopUpManager;

// Runs the app's real start-up without a display or sound until the title scene, then checks that
// the popup manager made on the way is still there, with its canvas and both templates, and can
// open popups without logging an error.
TEST(StartScene, MakesTheManagerWithItsCanvasAndTemplatesAndItLastsIntoTheTitle) {
    // The process id keeps test runs going on at the same time out of each other's profile.
    const auto profile = std::filesystem::temp_directory_path() / ("factsprint_game_popups_" + std::to_string(::getpid()));
    {
        // The inner block ends the world before its profile folder is removed.
        engine::World world;
        app::Options options;
        options.headless = true;
        options.profile = profile.string();
        app::ConfigureWorld(world, options);
        world.log().ClearSinks();
        engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
        world.LoadSceneNow(app::FirstScene());
        // At most 300 steps of a sixtieth, five seconds of game time, without waiting in real
        // time.
        for (int i = 0; i < 300 && world.scenes().activeSceneName() != "Title Scene"; ++i) world.Step(1.0f / 60.0f);
        ASSERT_EQ(world.scenes().activeSceneName(), "Title Scene");

        auto manager = PopUpManager::Instance();
        ASSERT_TRUE(manager);
        ASSERT_TRUE(manager->CustomContent);
        auto canvas = manager->CustomContent->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->sortingOrder, app::popups::kSortingOrder);
        EXPECT_TRUE(manager->DefaultPopupTemplate);
        EXPECT_TRUE(manager->ParentLockPopupTemplate);
        ASSERT_NE(manager->OpenDefault("Hello"), nullptr);
        manager->OpenParentLock({}, {});
        world.Step(1.0f / 60.0f);
        // Two popups were asked for, yet the list holds one.
        EXPECT_EQ(manager->PopUps.size(), 1u);
        EXPECT_EQ(world.log().Captured().Count(engine::LogLevel::Error), 0u);
    }
    std::filesystem::remove_all(profile);
}

}  // namespace
