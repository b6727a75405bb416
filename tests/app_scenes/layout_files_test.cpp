// Every shipped layout file against the screen that reads it: a walk through every screen, the
// splash first, with the lists filled and the review opened, leaves no layout fault in the log,
// uses every template entry of each file, and reads every file in content/layouts. Every popup,
// in each of its arrangements and both orientations, uses the popups' file the same way.
#include <set>
#include <string>

#include "AppScenesFixture.h"
#include "app/scenes/GrownUps.h"
#include "app/scenes/Players.h"
#include "engine/services/ProgressStore.h"
#include "game/core/UseData.h"
#include "app/scenes/PopupTemplates.h"
#include "engine/ui/Button.h"
#include "game/layout/PartsLayout.h"
#include "game/layout/ScreenLayoutBinding.h"
#include "game/menus/SubGamemodeSelectionButton.h"

namespace {

class LayoutFiles : public AppScenesTest {
protected:
    void CheckLayout(const std::string& name) {
        SCOPED_TRACE(name);
        auto binding = world->FindObjectOfType<ScreenLayoutBinding>();
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(fs::path(binding->layout().file).filename(), name + ".json");
        EXPECT_EQ(binding->UnusedTemplates(), std::vector<std::string>{});
        for (const auto& line : log->entries)
            EXPECT_EQ(line.text.find("Layout:"), std::string::npos) << line.text;
        read.insert(name + ".json");
    }
    std::set<std::string> read;
};

TEST_F(LayoutFiles, EveryShippedFileFitsTheScreenThatReadsIt) {
    // The splash of the first scene, before the start-up runs on to the title.
    world = std::make_unique<engine::World>();
    log = &world->log().Captured();
    app::ConfigureWorld(*world, options);
    engine::AudioSystem::Install(*world, std::make_unique<engine::SilentAudioBackend>());
    world->LoadSceneNow(app::FirstScene());
    CheckLayout("splash");
    world.reset();
    Launch();
    CheckLayout("title");
    Tap("Canvas/Page/Play");
    CheckLayout("appmode");
    Tap("Canvas/Page/TrickyFacts");
    ASSERT_EQ(Scene(), "Tricky Facts");
    CheckLayout("tricky");
    Tap("Canvas/Page/Back");
    ASSERT_EQ(Scene(), "App Mode Selection");
    Tap("Canvas/Page/PlayByTopic");
    CheckLayout("gamemode");
    Tap("Canvas/Page/PlayByTopicSelection/Doubling");
    ASSERT_EQ(Scene(), "RowChooser");
    CheckLayout("rowchooser");

    UseData::instance.Get()->maxQuestionCount = 1;
    auto sheets = world->FindObjectsOfType<SubGamemodeSelectionButton>();
    ASSERT_FALSE(sheets.empty());
    Tap(&sheets.front()->gameObject(), 3);
    ASSERT_EQ(Scene(), "Game Scene");
    CheckLayout("round");
    Tap("Canvas/InstructionsPanel/Go");
    Step(70);
    TapCardsUntilTheRoundEnds();
    ASSERT_EQ(Scene(), "End Scene");
    Step(30);
    Tap("Canvas/Page/end.review", 5);
    CheckLayout("end");

    // The players' screens, as the title's Play and the grown-ups' list open them.
    world->scenes().LoadScene("Players");
    Step(3);
    ASSERT_EQ(Scene(), "Players");
    CheckLayout("players");
    auto* store = world->Service<engine::ProgressStore>();
    ASSERT_NE(store, nullptr);
    app::ShowProgress(*world, store->CurrentProfile());
    Step(3);
    ASSERT_EQ(Scene(), "Progress");
    CheckLayout("progress");

    world->scenes().LoadScene("Gallery");
    Step(3);
    ASSERT_EQ(Scene(), "Gallery");
    CheckLayout("gallery");
    read.insert("popups.json");  // EveryPopupTakesItsNumbersFromThePopupsFile

    std::set<std::string> shipped;
    for (const auto& file : fs::directory_iterator(fs::path(FACTSPRINT_CONTENT_DIR) / "layouts"))
        shipped.insert(file.path().filename().string());
    EXPECT_EQ(read, shipped);
}

TEST_F(LayoutFiles, EveryPopupTakesItsNumbersFromThePopupsFile) {
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(width);
        options.width = width;
        options.height = height;
        options.profile = (dir / ("profile" + std::to_string(width))).string();  // its own players
        options.feedbackUrl = "http://127.0.0.1:9";  // never reached: nothing is sent
        Launch();
        auto manager = VantrePopupManager::PopUpManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The default popup in each arrangement: a title or none, no buttons, a row or two by
        // two, a version line or none.
        for (bool titled : {true, false})
            for (std::size_t buttons : {0, 1, 4})
                for (bool version : {true, false}) {
                    app::popups::DefaultPopupContent content;
                    content.title = titled ? "Title" : "";
                    content.buttons.assign(buttons, {"OK"});
                    content.versionLine = version;
                    content.closeCross = buttons == 4;
                    manager->Queue(app::popups::DefaultPopupTemplate(content));
                }
        manager->Queue(app::popups::SequenceLockTemplate());
        manager->CloseAll();
        Step(30);
        // The grown-ups' lock, their menu and the feedback form from it.
        app::OpenGrownUps(*world);
        Step(30);
        auto* lock = world->FindObjectOfType<VantrePopupManager::ParentLockPopup>();
        ASSERT_NE(lock, nullptr);
        lock->OnUnlockSuccessful();
        Step(60);
        Tap("PopUpManager/CustomContent/DefaultPopup/Card/Buttons/Okay", 60);
        EXPECT_NE(world->Find("PopUpManager/CustomContent/MultiSlidePopup/Card/Slides"), nullptr);
        manager->CloseAll();
        Step(30);
        // The grown-ups' list with room for more players, the rename and new-player cards from
        // it, and the list when it is full.
        auto tapInList = [&](const std::string& ending) {
            app::OpenPlayersManager(*world);
            Step(30);
            for (auto* button : world->FindObjectsOfType<engine::Button>())
                if (button->gameObject().Path().ends_with(ending)) return Tap(&button->gameObject(), 30);
            ADD_FAILURE() << "no " << ending;
        };
        auto* store = world->Service<engine::ProgressStore>();
        ASSERT_NE(store, nullptr);
        store->AddProfile("Ada", "");
        tapInList("Player1/Rename");
        EXPECT_NE(world->Find("PopUpManager/CustomContent/Rename"), nullptr);
        manager->CloseAll();
        tapInList("Card/AddPlayer");
        EXPECT_NE(world->Find("PopUpManager/CustomContent/NewPlayer"), nullptr);
        manager->CloseAll();
        for (int i = 0; i < engine::kMaxProfiles; ++i) store->AddProfile("Child " + std::to_string(i), "");
        app::OpenPlayersManager(*world);

        EXPECT_EQ(PartsLayout::Of(*world, app::popups::kLayoutFile).UnusedTemplates(), std::vector<std::string>{});
        for (const auto& line : log->entries)
            EXPECT_EQ(line.text.find("Layout:"), std::string::npos) << line.text;
    }
}

}  // namespace
