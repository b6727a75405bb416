// Every shipped layout file against the screen that reads it: a walk through every screen, the
// splash first, with the lists filled and the review opened, leaves no layout fault in the log,
// uses every template entry of each file, and reads every file in content/layouts.
#include <set>
#include <string>

#include "AppScenesFixture.h"
#include "app/scenes/Players.h"
#include "engine/services/ProgressStore.h"
#include "game/core/UseData.h"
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

    std::set<std::string> shipped;
    for (const auto& file : fs::directory_iterator(fs::path(FACTSPRINT_CONTENT_DIR) / "layouts"))
        shipped.insert(file.path().filename().string());
    EXPECT_EQ(read, shipped);
}

}  // namespace
