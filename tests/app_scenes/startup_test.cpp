// Start-up through the real scenes, and the bad input it must survive: a corrupt preference
// file, a stored language that names no language, an unwritable data folder, a missing flag.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "AppScenesFixture.h"
#include "app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "game/feedback/VantreFeedbackManager.h"
#include "game/localization/LanguageDropDownButton.h"
#include "game/localization/LocalizationManager.h"

namespace {

namespace fs = std::filesystem;

using StartUp = AppScenesTest;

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

// Whatever the stored language is, the child is never left with blank menus: an unknown one
// starts the game in English, and English is what the next save stores.
TEST_F(StartUp, AStoredLanguageThatNamesNoLanguageFallsBackToEnglish) {
    const char* stored[] = {R"("Klingon")", R"("de")", R"("german")", R"("Deutsch ")", R"("")", "5", "[1]"};
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        fs::remove_all(options.profile);
        fs::create_directories(options.profile);
        std::ofstream(fs::path(options.profile) / "prefs.json") << "{\"CurrentLanguageKey\": " << value << "}";
        Launch();
        EXPECT_EQ(world->scenes().activeSceneName(), "Title Scene");
        EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage, "English");
        EXPECT_EQ(PlayCaption(), "Play");
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
        world->SetApplicationPaused(true);
        world->Step(1.0f / 60.0f);
        std::ifstream in(fs::path(options.profile) / "prefs.json");
        std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(saved.find("\"English\""), std::string::npos) << saved;
        world.reset();
    }
}

// The picture a resize leaves must still cover the whole window in the very next frame: no bar of
// the plain backdrop beside or under it.
TEST_F(StartUp, TheBackgroundCoversTheWindowInTheFrameAfterEveryResize) {
    Launch();
    auto background = world->Find("Canvas/Background");
    ASSERT_NE(background, nullptr);
    auto image = background->GetComponent<engine::Image>();
    ASSERT_TRUE(image->sprite);
    const float aspect = image->sprite->width() / image->sprite->height();
    const std::pair<int, int> sizes[] = {{1080, 1920}, {1280, 720}, {720, 1280}, {1920, 1200}, {1920, 1080}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        world->screen().SetSize(w, h);
        world->Step(1.0f / 60.0f);
        // What is drawn: the rectangle's largest part of the picture's shape, centred.
        engine::Rect r = background->GetComponent<engine::RectTransform>()->screenRect();
        const float drawnW = std::min(r.width, r.height * aspect), drawnH = drawnW / aspect;
        const float x = r.x + (r.width - drawnW) / 2, y = r.y + (r.height - drawnH) / 2;
        EXPECT_LE(x, 0.5f);
        EXPECT_LE(y, 0.5f);
        EXPECT_GE(x + drawnW, w - 0.5f);
        EXPECT_GE(y + drawnH, h - 0.5f);
    }
}

// The title takes a tap from its very first frame: nothing covers its buttons while the scene's
// components have not started yet.
TEST_F(StartUp, TheTitlesFirstFrameTakesTaps) {
    world = std::make_unique<engine::World>();
    app::ConfigureWorld(*world, options);
    engine::AudioSystem::Install(*world, std::make_unique<engine::SilentAudioBackend>());
    world->LoadSceneNow(app::FirstScene());
    for (int i = 0; i < 120 && world->scenes().activeSceneName() != "Title Scene"; ++i) world->Step(1.0f / 60.0f);
    ASSERT_EQ(world->scenes().activeSceneName(), "Title Scene");
    EXPECT_EQ(world->Find("Canvas/SettingsPanel"), nullptr);  // Find sees only what is shown
    engine::GameObject* play = world->Find("Canvas/Page/Play");
    ASSERT_NE(play, nullptr);
    engine::Vector2 centre = play->GetComponent<engine::RectTransform>()->screenRect().center();
    engine::GameObject* hit = engine::UISystem::Install(*world).Raycast(*world, centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == play || hit->IsChildOf(play)) << hit->Path();
    world->Service<engine::InputQueue>()->PushTap(centre);
    world->Step(1.0f / 60.0f);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(world->scenes().activeSceneName(), "App Mode Selection");
}

// No black frame on the way to the title: every start-up scene shows the splash.
TEST_F(StartUp, EveryStartUpSceneShowsTheSplash) {
    world = std::make_unique<engine::World>();
    app::ConfigureWorld(*world, options);
    engine::AudioSystem::Install(*world, std::make_unique<engine::SilentAudioBackend>());
    world->LoadSceneNow(app::FirstScene());
    std::set<std::string> seen;
    for (int i = 0; i < 120 && Scene() != "Title Scene"; ++i) {
        seen.insert(Scene());
        engine::GameObject* title = world->Find("Canvas/Title");
        ASSERT_NE(title, nullptr) << Scene();
        EXPECT_EQ(title->GetComponent<engine::Label>()->text(), "Fact Sprint") << Scene();
        world->Step(1.0f / 60.0f);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Boot", "Start"}));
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

TEST_F(StartUp, TheFeedbackAddressOptionReachesTheManagerThatOutlivesTheStartScene) {
    options.feedbackUrl = "https://feedback.example.org/api";
    Launch();
    ASSERT_TRUE(VantreFeedbackManager::IsInitialized());
    EXPECT_TRUE(VantreFeedbackManager::Instance()->IsSetUp());

    options.feedbackUrl = "http://feedback.example.org/api";
    world.reset();
    Launch();
    ASSERT_TRUE(VantreFeedbackManager::IsInitialized());
    EXPECT_FALSE(VantreFeedbackManager::Instance()->IsSetUp());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "http://feedback.example.org/api\" is refused"));
}

// The command line first, then the environment; an address given empty on the command line
// means none, whatever the environment says.
TEST(FeedbackAddress, TheCommandLineComesBeforeTheEnvironment) {
    struct Case {
        std::optional<std::string> flag;
        const char* environment;
        std::string expected;
    };
    const Case cases[] = {
        {"https://flag.example.org", "https://env.example.org", "https://flag.example.org"},
        {std::nullopt, "https://env.example.org", "https://env.example.org"},
        {"", "https://env.example.org", ""},
    };
    for (const Case& c : cases) {
        setenv("FACTSPRINT_FEEDBACK_URL", c.environment, 1);
        app::Options options;
        options.feedbackUrl = c.flag;
        EXPECT_EQ(app::FeedbackAddress(options), c.expected) << c.environment;
    }
    unsetenv("FACTSPRINT_FEEDBACK_URL");
}

}  // namespace
