// The default popup as the app builds it: description, version line, buttons, and popups that
// move while the game is paused.
#include "PopupFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace VantrePopupManager;
using popuptest::PopupTest;

class DefaultPopupTest : public PopupTest {
protected:
    DefaultPopupTest() {
        world.appInfo().version = "1.2.3";
        world.appInfo().operatingSystem = "TestOS 9 (x)";
    }
};

TEST_F(DefaultPopupTest, OpenDefaultShowsTheDescriptionAndTheVersionLineOnlyWhereThereIsOne) {
    DefaultPopup* popup = Manager().OpenDefault("Hello <b>there</b>");
    ASSERT_NE(popup, nullptr);
    DefaultPopup* plain = Manager().Queue(app::popups::DefaultPopupTemplate({.text = "Plain", .versionLine = false}));
    Frames(1);
    EXPECT_EQ(TextOf(popup->Description), "Hello <b>there</b>");
    EXPECT_EQ(TextOf(popup->VersionText), "App Version: 1.2.3 OS: TestOS 9 (x)");
    EXPECT_FALSE(plain->VersionText);
    for (engine::Label* label : plain->gameObject().GetComponentsInChildren<engine::Label>(true))
        EXPECT_EQ(label->text().find("App Version"), std::string::npos) << label->gameObject().Path();
}

TEST_F(DefaultPopupTest, TheOkayButtonClosesItsOwnPopupOnly) {
    auto tpl = app::popups::DefaultPopupTemplate();
    DefaultPopup* first = Manager().Open(tpl);
    DefaultPopup* below = Manager().Queue(tpl);
    engine::Ref<DefaultPopup> above(Manager().Queue(tpl));
    Manager().Close(first);
    Settle();
    ASSERT_EQ(Manager().PopUps.size(), 2u);
    Tap(above->OkayButton);
    ASSERT_EQ(Manager().PopUps.size(), 1u);
    EXPECT_EQ(Manager().PopUps[0].Get(), below);
    Settle();
    EXPECT_FALSE(above) << "not destroyed after its closing";
    EXPECT_TRUE(below->PopUpAnimator->GetBool("Show"));
}

TEST_F(DefaultPopupTest, EveryButtonRunsItsActionAndClosesThePopup) {
    int again = 0;
    DefaultPopup* popup = Manager().Open(app::popups::DefaultPopupTemplate(
        {.text = "Again?", .buttons = {{"OK"}, {"Again", app::ui::palette::Sky, [&again] { ++again; }}}}));
    Settle();
    Tap(popup->gameObject().Find("Card/Buttons/Again"));
    EXPECT_EQ(again, 1);
    EXPECT_TRUE(Manager().PopUps.empty());
    EXPECT_FALSE(popup->PopUpAnimator->GetBool("Show"));
}

// The round pauses with the time scale at 0; popups run on real time.
TEST_F(DefaultPopupTest, APausedGameStillOpensAndClosesPopups) {
    world.time().timeScale = 0.0f;
    engine::Ref<DefaultPopup> popup(Manager().OpenDefault("Paused"));
    Settle();
    auto group = popup->gameObject().GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    Tap(popup->OkayButton);
    for (int i = 0; i < 60 && popup; ++i) Frames(1);
    EXPECT_FALSE(popup) << "the closing did not end while paused";
}

// A waiting popup is neither seen nor in the way of taps on what is below it.
TEST_F(DefaultPopupTest, AWaitingPopupIsInvisibleAndLetsTapsThrough) {
    int taps = 0;
    DefaultPopup* open = Manager().Open(app::popups::DefaultPopupTemplate({.buttons = {{"OK", {}, [&taps] { ++taps; }}}}));
    DefaultPopup* waiting = Manager().Queue(app::popups::DefaultPopupTemplate());
    Settle();
    EXPECT_FLOAT_EQ(waiting->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    Tap(open->OkayButton);
    EXPECT_EQ(taps, 1);
}

// A scene's own canvas made after the manager, covered by a full-screen cover that takes taps
// (as the round's fade cover is): the popup still gets the tap.
TEST_F(DefaultPopupTest, PopupsAreAboveEveryScene) {
    Manager();
    engine::GameObject* canvas = app::ui::MakeCanvas(world, "Canvas");
    app::ui::Stretch(&app::ui::Panel(canvas, "Cover", app::ui::palette::Cream, 0)->gameObject());
    DefaultPopup* popup = Manager().OpenDefault("Above");
    Settle();
    Tap(popup->OkayButton);
    EXPECT_TRUE(Manager().PopUps.empty());
}

TEST_F(DefaultPopupTest, TheExampleInteractionOpensTheDefaultPopup) {
    Manager();
    world.CreateObject("Example")->AddComponent<ExamplePopupInteraction>();
    Frames(2);
    ASSERT_EQ(Manager().PopUps.size(), 1u);
    auto popup = engine::RefCast<DefaultPopup>(Manager().PopUps[0]);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup->Description), "this is a default information popup.");
}

}  // namespace
