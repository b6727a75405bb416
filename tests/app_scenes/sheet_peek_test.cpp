// The sheet list shows that it goes on: on every device, both ways up, the view cuts a row of
// sheets part of the way down below the last whole one.
#include <algorithm>
#include <map>

#include "AppScenesFixture.h"
#include "app/DeviceProfiles.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/SubGamemodeSelectionButton.h"
#include "game/layout/PeekingRows.h"

namespace {

class SheetPeek : public AppScenesTest {
protected:
    // How much of the first row the view does not hold whole it shows, as a share of the row; 1
    // when the view holds every row.
    float ShownOfTheCutRow() {
        auto* scroll = world->FindObjectsOfType<engine::ScrollRect>().front();
        const engine::Rect view = scroll->viewport->screenRect();
        std::map<float, float> rows;  // top edge -> height, from the top of the screen down
        for (SubGamemodeSelectionButton* sheet : world->FindObjectsOfType<SubGamemodeSelectionButton>()) {
            const engine::Rect r = sheet->gameObject().GetComponent<engine::RectTransform>()->screenRect();
            rows[-r.yMax()] = r.height;
        }
        int whole = 0;
        for (const auto& [top, height] : rows) {
            const float shown = std::min(-top, view.yMax()) - std::max(-top - height, view.yMin());
            if (shown >= height - 0.5f) {
                ++whole;
                continue;
            }
            EXPECT_GE(whole, 1);
            return shown / height;
        }
        return 1.0f;  // every row in view: there is no more to show
    }
};

TEST_F(SheetPeek, EveryDeviceShowsPartOfTheNextRowOfSheets) {
    int cut = 0;
    for (const app::DeviceProfile& device : app::DeviceProfiles()) {
        SCOPED_TRACE(device.name);
        app::ApplyDeviceProfile(device, options);
        Launch();
        Tap("Canvas/Page/Play", 60);
        Tap("Canvas/Page/PlayByTopic", 60);
        Tap("Canvas/Page/PlayByTopicSelection/Times_Tables", 60);
        ASSERT_EQ(Scene(), "RowChooser");
        for (int turn = 0; turn < 2; ++turn) {
            SCOPED_TRACE(turn ? "turned" : "as held");
            const float shown = ShownOfTheCutRow();
            if (shown < 1.0f) {
                EXPECT_GE(shown, 0.4f);
                EXPECT_LE(shown, 0.8f);
                ++cut;
            }
            world->screen().SetSize(world->screen().height(), world->screen().width());
            Step(3);
        }
    }
    EXPECT_GT(cut, 0) << "the lists that scroll: every screen held wide";
}

}  // namespace
