// A running round drawn frame by frame in software, once whole and once only where each frame
// changed: the clock, the cards' motion after taps, the meter and the scrolling strip must come
// out the same to the pixel in every frame.
#include "AppScenesFixture.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/core/UseData.h"
#include "game/menus/SubGamemodeSelectionButton.h"
#include "tests/support/TwoWayDrawing.h"

namespace {

class PartialRedrawRound : public AppScenesTest {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->Step(1.0f / 60.0f);
            engine::DrawList list;
            auto* ui = world->GetSystem<engine::UISystem>();
            ASSERT_NE(ui, nullptr);
            ui->BuildDrawList(*world, list);
            const std::string differs = drawing->Draw(list, ui->clearColor);
            ASSERT_EQ(differs, "") << "in " << Scene();
        }
    }
    void TapDrawn(const engine::GameObject* go, int frames) {
        ASSERT_NE(go, nullptr);
        world->Service<engine::InputQueue>()->PushTap(go->GetComponent<engine::RectTransform>()->screenRect().center());
        Frames(frames);
    }

    std::unique_ptr<testsupport::TwoWayDrawing> drawing;
};

TEST_F(PartialRedrawRound, EveryFrameOfARoundWithTapsMatchesTheWholeRedraw) {
    options.width = 480;
    options.height = 270;
    Launch();
    drawing = std::make_unique<testsupport::TwoWayDrawing>(480, 270, world->Service<engine::SpriteLibrary>(), world.get());
    ASSERT_TRUE(drawing->ok());
    Tap("Canvas/Page/Play");
    Tap("Canvas/Page/PlayByTopic");
    Tap("Canvas/Page/PlayByTopicSelection/Times_Tables");
    ASSERT_EQ(Scene(), "RowChooser");
    UseData::instance.Get()->maxQuestionCount = 3;
    auto sheets = world->FindObjectsOfType<SubGamemodeSelectionButton>();
    ASSERT_FALSE(sheets.empty());
    Tap(&sheets.front()->gameObject(), 3);
    ASSERT_EQ(Scene(), "Game Scene");
    Frames(10);
    TapDrawn(world->Find("Canvas/InstructionsPanel/Go"), 80);
    // A wrong card's light, a right one's, each with the cards' motion after it.
    for (int tap = 0; tap < 3 && Scene() == "Game Scene"; ++tap) {
        auto cards = world->FindObjectsOfType<DataHandler>();
        ASSERT_FALSE(cards.empty());
        TapDrawn(&cards[static_cast<std::size_t>(tap) % cards.size()]->gameObject(), 50);
    }
    EXPECT_GT(drawing->partialFrames(), 40) << "frames that redrew only a part, or nothing";
}

}  // namespace
