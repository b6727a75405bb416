/*
 * Puts each device profile into the launch options, starts the game and compares the running world
 * with what the device should give. The first test follows the size, safe area and density to the
 * screen and on to the orientation manager, which outlives scene changes. The second works out
 * where the title's background picture is really drawn. A profile must be applied before Launch,
 * and each pass launches anew.
 */
#include <algorithm>

#include "AppScenesFixture.h"
#include "app/DeviceProfiles.h"
#include "engine/ui/Image.h"
#include "game/layout/ScreenOrientationManager.h"

namespace {

using engine::ScreenOrientation;
using VantreScreenOrientationManager::ScreenOrientationManager;

// Every profile reaches the headless screen, and the orientation watch started with the game
// reads it.
TEST_F(AppScenesTest, ADeviceProfilePresetsTheScreenAndTheWatchReadsIt) {
    struct Case {
        const char* name;
        engine::Rect safeArea;
        ScreenOrientation orientation;
    };
    // Safe areas are written as x, y, width, height. On phone-landscape, 141 pixels are kept free
    // at the left and the area ends at 141 + 2289 = 2430.
    const Case cases[] = {
        {"phone-portrait", {0, 102, 1170, 2289}, ScreenOrientation::Portrait},
        {"phone-landscape", {141, 0, 2289, 1170}, ScreenOrientation::LandscapeLeft},
        {"tablet-landscape", {0, 40, 2732, 1960}, ScreenOrientation::LandscapeLeft},
        {"tablet-portrait", {0, 40, 2048, 2644}, ScreenOrientation::Portrait},
        {"laptop", {0, 0, 1366, 768}, ScreenOrientation::LandscapeLeft},
        {"desktop-4k", {0, 0, 3840, 2160}, ScreenOrientation::LandscapeLeft},
    };
    // Together with the lookup of each name below, the equal count means that a newly added
    // profile needs a row here.
    ASSERT_EQ(app::DeviceProfiles().size(), std::size(cases));
    // Part of a name is not enough to find a profile.
    EXPECT_EQ(app::FindDeviceProfile("phone"), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const app::DeviceProfile* profile = app::FindDeviceProfile(c.name);
        ASSERT_NE(profile, nullptr);
        app::ApplyDeviceProfile(*profile, options);
        Launch();
        const engine::Screen& screen = world->screen();
        EXPECT_EQ(screen.width(), profile->width);
        EXPECT_EQ(screen.height(), profile->height);
        EXPECT_EQ(screen.safeArea(), c.safeArea);
        EXPECT_FLOAT_EQ(screen.dpi(), profile->dpi);
        auto manager = ScreenOrientationManager::Instance();
        ASSERT_TRUE(manager);
        EXPECT_TRUE(manager->gameObject().persistent());
        EXPECT_EQ(manager->Orientation(), c.orientation);
    }
}

}  // namespace

namespace {

// The title's background picture, kept to its shape, reaches every edge of the window on every
// device: no strip of the plain backdrop shows above, below or beside it (a tall phone).
TEST_F(AppScenesTest, TheBackgroundCoversTheWholeWindowOnEveryDevice) {
    for (const app::DeviceProfile& profile : app::DeviceProfiles()) {
        SCOPED_TRACE(profile.name);
        app::ApplyDeviceProfile(profile, options);
        Launch();
        engine::GameObject* background = world->Find("Canvas/Background");
        ASSERT_NE(background, nullptr);
        auto image = background->GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite && image->preserveAspect);
        const float ratio = image->sprite->width() / image->sprite->height();
        const engine::Rect box = background->GetComponent<engine::RectTransform>()->screenRect();
        // The largest size of the picture's shape that fits the box: with a ratio of 1.5, a box of
        // 1000 by 500 gives min(1000, 750) = 750 by 500.
        const float width = std::min(box.width, box.height * ratio), height = width / ratio;
        const engine::Vector2 centre = box.center();
        // Half a pixel of rounding is allowed at each edge.
        EXPECT_LE(centre.x - width / 2, 0.5f);
        EXPECT_GE(centre.x + width / 2, static_cast<float>(profile.width) - 0.5f);
        EXPECT_LE(centre.y - height / 2, 0.5f);
        EXPECT_GE(centre.y + height / 2, static_cast<float>(profile.height) - 0.5f);
    }
}

}  // namespace
