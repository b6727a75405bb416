// Start-up through the real scenes, and the bad input it must survive: a corrupt preference
// file, a stored language that names no language, an unwritable data folder, a missing flag.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LanguageDropDownButton.h"
#include "game/localization/LocalizationManager.h"

namespace {

namespace fs = std::filesystem;

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("fs-startup-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
    std::string PlayCaption() {
        engine::GameObject* label = world->Find("Canvas/Page/Play/Label");
        return label ? label->GetComponent<engine::Label>()->text() : "<none>";
    }

    fs::path dir;
    app::Options options;
    std::unique_ptr<engine::World> world;
    engine::CaptureLogSink* log = nullptr;
};

TEST_F(StartUp, FirstRunReachesTheTitleInTheDefaultLanguage) {
    Launch();
    EXPECT_EQ(world->scenes().activeSceneName(), "Title Scene");
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage, "English");
    EXPECT_EQ(PlayCaption(), "Play");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "ANALYTICS: Set analytics collection enabled: True"));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(StartUp, ACorruptPreferenceFileIsSetAsideAndTheGameStartsFromDefaults) {
    fs::create_directories(options.profile);
    std::ofstream(fs::path(options.profile) / "prefs.json") << "{\"CurrentLanguageKey\": \"Deut";
    Launch();
    EXPECT_EQ(world->scenes().activeSceneName(), "Title Scene");
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage, "English");
    EXPECT_TRUE(fs::exists(fs::path(options.profile) / "prefs.json.corrupt"));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
}

TEST_F(StartUp, AStoredLanguageThatNamesNoLanguageStaysCurrentAndTextsAreEmpty) {
    fs::create_directories(options.profile);
    std::ofstream(fs::path(options.profile) / "prefs.json") << R"({"CurrentLanguageKey": "Klingon"})";
    Launch();
    EXPECT_EQ(world->scenes().activeSceneName(), "Title Scene");
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage, "Klingon");
    EXPECT_EQ(PlayCaption(), "");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Unable to find localization for string"));
}

TEST_F(StartUp, AnUnwritableDataFolderSwitchesAnalyticsOffAndStartUpGoesOn) {
    // A folder cannot be made inside a plain file, whoever runs the test.
    std::ofstream(dir / "file") << "not a folder";
    options.profile = (dir / "file" / "profile").string();
    Launch();
    EXPECT_EQ(world->scenes().activeSceneName(), "Title Scene");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Could not resolve all analytics dependencies: UnavailableMissing"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "ANALYTICS: Set analytics collection enabled: False"));
}

TEST_F(StartUp, AMissingFlagFileLeavesThatButtonWithoutAFlagAndOneWarning) {
    fs::path content = dir / "content";
    fs::copy(app::ContentFolder(options), content, fs::copy_options::recursive);
    fs::remove(content / "art" / "flags" / "de.svg");
    options.content = content.string();
    Launch();
    EXPECT_EQ(world->scenes().activeSceneName(), "Title Scene");
    std::size_t warnings = 0;
    for (const auto& e : log->entries) warnings += e.level == engine::LogLevel::Warning && e.text.find("flags/de") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    int withFlag = 0, withoutFlag = 0;
    for (auto* button : world->FindObjectsOfType<LanguageDropDownButton>(true)) {
        bool hasFlag = button->Icon && button->Icon->sprite;
        (hasFlag ? withFlag : withoutFlag)++;
        if (!hasFlag) {
            EXPECT_EQ(button->Language, "Deutsch");
        }
    }
    EXPECT_EQ(withFlag, 5);
    EXPECT_EQ(withoutFlag, 1);
}

}  // namespace
