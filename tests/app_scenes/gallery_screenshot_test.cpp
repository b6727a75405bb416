// Renders the widget gallery headless through the software renderer and checks pixels where
// known widgets must be, in both orientations.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/App.h"
#include "app/scenes/PopupTemplates.h"
#include "backends/sdl/Screenshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/popups/PopUpManager.h"

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

class GalleryShot : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        auto [w, h] = GetParam();
        dir = fs::temp_directory_path() / ("fs-gallery-" + std::to_string(::getpid()) + "-" + std::to_string(w) + "x" + std::to_string(h));
        fs::create_directories(dir);
        options.headless = true;
        options.profile = dir.string();
        options.width = w;
        options.height = h;
        app::ConfigureWorld(world, options);
        engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
        world.LoadSceneNow("Gallery");
        for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
        Shoot();
    }
    void TearDown() override {
        Free();
        fs::remove_all(dir);
    }
    void Free() {
        if (converted) SDL_FreeSurface(converted);
        if (surface) SDL_FreeSurface(surface);
        converted = surface = nullptr;
    }
    void Shoot() {
        Free();
        file = dir / "gallery.png";
        backends::Screenshot(world, file);
        surface = IMG_Load(file.c_str());
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    }
    // How many of 100 points along the middle of an object's box are near a colour.
    int CountAlong(const std::string& path, int rgb, int tolerance = 30) {
        int n = 0;
        for (int i = 0; i < 100; ++i) n += Near(At(path, i / 100.0f, 0.5f), rgb, tolerance);
        return n;
    }

    // The pixel at a point of an object's rectangle (fractions from its lower-left corner).
    Pixel At(const std::string& path, float fx = 0.5f, float fy = 0.5f) {
        engine::GameObject* go = world.Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {};
        engine::Rect r = go->GetComponent<engine::RectTransform>()->screenRect();
        int x = static_cast<int>(r.x + r.width * fx);
        int y = world.screen().height() - 1 - static_cast<int>(r.y + r.height * fy);
        auto* p = static_cast<Uint8*>(converted->pixels) + y * converted->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    static bool Near(Pixel p, int rgb, int tolerance = 24) {
        return std::abs(p.r - ((rgb >> 16) & 255)) <= tolerance && std::abs(p.g - ((rgb >> 8) & 255)) <= tolerance &&
               std::abs(p.b - (rgb & 255)) <= tolerance;
    }

    fs::path dir, file;
    app::Options options;
    engine::World world;
    SDL_Surface* surface = nullptr;
    SDL_Surface* converted = nullptr;
};

TEST_P(GalleryShot, KnownWidgetsShowWhereTheyAre) {
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->w, GetParam().first);
    EXPECT_EQ(converted->h, GetParam().second);
    // The section cards are white, the page behind them sky blue.
    EXPECT_TRUE(Near(At("Canvas/Page/Texts", 0.97f, 0.5f), 0xFFFFFF));
    EXPECT_TRUE(Near(At("Canvas/Backdrop", 0.5f, 0.985f), 0x6C8CFF));
    // The play button is green away from its caption; the disabled one grey.
    EXPECT_TRUE(Near(At("Canvas/Page/Buttons/Body/Play", 0.5f, 0.1f), 0x3CC56B, 40));
    EXPECT_TRUE(Near(At("Canvas/Page/Buttons/Body/Disabled", 0.5f, 0.1f), 0x8D99AE, 60));
    // The grid's first card is berry red, the scroll view's first row pale blue.
    EXPECT_TRUE(Near(At("Canvas/Page/Grid/Body/Card0", 0.5f, 0.1f), 0xEF476F, 30));
    EXPECT_TRUE(Near(At("Canvas/Page/List/Body/Scroll/Viewport/Content/Row1", 0.95f, 0.5f), 0xEEF2FF, 16));
    // The title's text is drawn: white glyph pixels across the middle of its box.
    EXPECT_GT(CountAlong("Canvas/Page/Title", 0xFFFFFF), 5) << "no text drawn at the title";

    // Each popup opens through the manager over the page when its button is tapped, drawn in
    // its colours, with every text inside its box.
    struct Popup {
        const char* button;
        const char* path;  // a part of the popup and its colour
        int rgb;
    };
    const Popup popups[] = {
        {"PopupButton", "PopUpManager/CustomContent/DefaultPopup/Card/Buttons/Okay", 0x3CC56B},
        {"LockButton", "PopUpManager/CustomContent/MultiplicationLock/Card/Options/Option[4]", 0x6C8CFF},
        {"SlidesButton", "PopUpManager/CustomContent/MultiSlidePopup/Card/Header", 0x6C8CFF},
    };
    engine::InputQueue* input = world.Service<engine::InputQueue>();
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.button);
        EXPECT_EQ(world.Find(popup.path), nullptr) << "open before its tap";
        const std::string button = std::string("Canvas/Page/Controls/Body/") + popup.button;
        input->PushTap(world.Find(button)->GetComponent<engine::RectTransform>()->screenRect().center());
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
        Shoot();
        EXPECT_GT(CountAlong(popup.path, popup.rgb, 40), 40) << "the popup did not open";
        for (engine::Label* label : world.Find("PopUpManager/CustomContent")->GetComponentsInChildren<engine::Label>())
            EXPECT_TRUE(label->fits()) << label->gameObject().Path() << ": " << label->text();
        VantrePopupManager::PopUpManager::Instance()->CloseAll();
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    }
    // The sequence form of the lock has no button in the gallery; its texts must fit as well.
    VantrePopupManager::PopUpManager::Instance()->Open(app::popups::SequenceLockTemplate());
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    for (engine::Label* label : world.Find("PopUpManager/CustomContent")->GetComponentsInChildren<engine::Label>())
        EXPECT_TRUE(label->fits()) << label->gameObject().Path() << ": " << label->text();
}

INSTANTIATE_TEST_SUITE_P(Orientations, GalleryShot, ::testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}));

}  // namespace
