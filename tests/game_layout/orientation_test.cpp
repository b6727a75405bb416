/*
 * Drives an orientation manager frame by frame against a scripted screen, then checks how a grid
 * switcher reacts to it. A turn takes two frames: the first samples and stores the new value, the
 * second announces it to the listeners, which is why the tests so often call Frame twice. The
 * switcher applies one of two configurations to its grid, once in the frame after it is enabled
 * and again at each announced turn. It finds the manager when it is enabled, so the manager has to
 * exist before the switcher is built.
 */
#include <stdexcept>
#include <vector>

#include "LayoutFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/layout/GridLayoutGroupOrientationSwitcher.h"

namespace {

using engine::GridLayoutGroup;
using engine::ScreenOrientation;

// Records announcements together with their frame numbers, so a test can check when a listener was
// called as well as how often.
class OrientationWatch : public LayoutTest {
protected:
    // Every announcement, with the frame it came in.
    struct Heard {
        ScreenOrientation orientation;
        std::uint64_t frame;
        bool operator==(const Heard&) const = default;
    };
    engine::ListenerId Listen(Manager* manager) {
        return manager->AddListener([this](ScreenOrientation o) { heard.push_back({o, world.time().frameCount()}); });
    }
    // After Frame returns, this is still the number of the frame that just ran, so it can be
    // compared with the frame a listener recorded.
    std::uint64_t FrameNow() { return world.time().frameCount(); }

    std::vector<Heard> heard;
};

TEST_F(OrientationWatch, NeverAnnouncesWithoutATurnAndTakesTheFirstValueSilently) {
    // Nothing pins an orientation here, so the manager reads portrait from the window being taller
    // than wide.
    world.screen().SetSize(1080, 1920);
    Manager* manager = StartManager();
    Listen(manager);
    EXPECT_EQ(manager->Orientation(), ScreenOrientation::Portrait);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(manager->gameObject().persistent());
}

struct TurnCase {
    const char* name;
    ScreenOrientation from;
    ScreenOrientation to;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class OrientationTurn : public OrientationWatch, public ::testing::WithParamInterface<TurnCase> {};

// Storing and announcing are separate steps: after the first frame Orientation() already returns
// the new value while the listeners have heard nothing. The ten further frames show that the
// announcement is not repeated.
TEST_P(OrientationTurn, IsStoredWhenSampledAndAnnouncedOnceOneFrameLater) {
    Turn(GetParam().from);
    Manager* manager = StartManager();
    Listen(manager);
    Turn(GetParam().to);
    Frame();
    EXPECT_EQ(manager->Orientation(), GetParam().to) << "stored in the frame it is sampled";
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_EQ(heard, (std::vector<Heard>{{GetParam().to, FrameNow()}}));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(heard.size(), 1u);
}

// Values are compared exactly, so a turn between the two landscapes is announced although both are
// landscape. Unknown is announced like any other value; rejecting it is left to the listener.
INSTANTIATE_TEST_SUITE_P(
    Turns, OrientationTurn,
    ::testing::Values(TurnCase{"PortraitToLandscapeLeft", ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft},
                      TurnCase{"LandscapeLeftToLandscapeRight", ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight},
                      TurnCase{"ToUnknown", ScreenOrientation::Portrait, ScreenOrientation::Unknown},
                      TurnCase{"FromUnknown", ScreenOrientation::Unknown, ScreenOrientation::PortraitUpsideDown}),
    [](const auto& info) { return std::string(info.param.name); });

// Sampling and announcing alternate. If the first turn is sampled in frame 10, it is announced in
// 11; the second is sampled in 12 and announced in 13, which is `announced + 2`. A turn made just
// before an announcing frame is therefore delayed, not lost.
TEST_F(OrientationWatch, TakesNoSampleInTheFrameItAnnounces) {
    Turn(ScreenOrientation::Portrait);
    Manager* manager = StartManager();
    Listen(manager);
    Turn(ScreenOrientation::LandscapeLeft);
    Frame();  // sampled
    Turn(ScreenOrientation::LandscapeRight);
    Frame();  // announces landscape left, does not look
    const std::uint64_t announced = FrameNow();
    EXPECT_EQ(manager->Orientation(), ScreenOrientation::LandscapeLeft);
    Frame();  // samples landscape right
    Frame();  // announces it
    EXPECT_EQ(heard, (std::vector<Heard>{{ScreenOrientation::LandscapeLeft, announced},
                                         {ScreenOrientation::LandscapeRight, announced + 2}}));
}

// No orientation is pinned, so each value comes from the window's width and height. Each new shape
// needs two frames to be heard.
TEST_F(OrientationWatch, FollowsTheWindowShape) {
    world.screen().SetSize(1920, 1080);
    Manager* manager = StartManager();
    Listen(manager);
    world.screen().SetSize(1080, 1920);
    Frame();
    Frame();
    world.screen().SetSize(1000, 1000);  // square: landscape
    Frame();
    Frame();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].orientation, ScreenOrientation::Portrait);
    EXPECT_EQ(heard[1].orientation, ScreenOrientation::LandscapeLeft);
}

// The throwing listener is registered ahead of the recording one, so `heard` fills only if the
// manager catches the exception and carries on with the next listener. Two turns with one throw
// each make the two logged errors.
TEST_F(OrientationWatch, ARemovedListenerHearsNothingAndAThrowingOneStopsNothing) {
    Turn(ScreenOrientation::Portrait);
    Manager* manager = StartManager();
    auto& log = world.log().Captured();
    int removedCalls = 0;
    engine::ListenerId removed = manager->AddListener([&](ScreenOrientation) { ++removedCalls; });
    manager->AddListener([](ScreenOrientation) { throw std::runtime_error("listener broke"); });
    Listen(manager);
    manager->RemoveListener(removed);
    manager->RemoveListener(removed);     // twice: nothing
    manager->RemoveListener(987654321);  // never added: nothing

    Turn(ScreenOrientation::LandscapeLeft);
    Frame();
    Frame();
    Turn(ScreenOrientation::Portrait);
    Frame();
    Frame();
    EXPECT_EQ(removedCalls, 0);
    ASSERT_EQ(heard.size(), 2u) << "the listener after the throwing one is called, and the watch goes on";
    EXPECT_EQ(heard[1].orientation, ScreenOrientation::Portrait);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener broke"));
}

TEST_F(OrientationWatch, ASecondManagerGoesAndTheFirstKeepsWatching) {
    Turn(ScreenOrientation::Portrait);
    Manager* first = StartManager();
    // A Ref turns false once its object is destroyed, so it can be tested after the second manager
    // has removed itself. A plain pointer would dangle by then.
    engine::Ref<Manager> second(world.CreateObject("Second")->AddComponent<Manager>());
    Listen(first);
    Frame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(Manager::Instance() == first);
    Turn(ScreenOrientation::LandscapeLeft);
    Frame();
    Frame();
    EXPECT_EQ(heard.size(), 1u);
}

// ---- the switcher ------------------------------------------------------------------------

class Switcher : public LayoutTest {
protected:
    // A 1000 x 600 grid with 7 children; landscape: 4 fixed columns of 120 x 80 cells, portrait:
    // 3 flex columns filling the rectangle.
    void Build(bool withManager = true) {
        // The manager also gets its first frame here, so it has a current orientation by the time
        // the switcher asks for it.
        if (withManager) manager = StartManager();
        engine::World::BuildScope scope(world);
        gridRect = Element("Grid", canvasRect, {1000, 600});
        Children(gridRect, 7);
        grid = gridRect->gameObject().AddComponent<GridLayoutGroup>();
        switcher = gridRect->gameObject().AddComponent<GridLayoutGroupOrientationSwitcher>();
        switcher->gridToModify = grid;
        auto& landscape = switcher->landscapeConfig;
        landscape.cellSize = {120, 80};
        landscape.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        landscape.constraintCount = 4;
        // If the switcher did use this value, the grid would not end up with the 4 columns and 120
        // x 80 cells the tests expect.
        landscape.flexSettings.columns = 9;  // ignored: not a flex configuration
        auto& portrait = switcher->portraitConfig;
        portrait.useFlex = true;
        portrait.padding = {10, 10, 10, 10};
        portrait.spacing = {20, 20};
        portrait.flexSettings.columns = 3;
        portrait.constraint = GridLayoutGroup::Constraint::FixedRowCount;  // ignored: a flex configuration
    }
    bool IsLandscape() const { return grid->constraint() == GridLayoutGroup::Constraint::FixedColumnCount; }
    // An untouched grid is Flexible too, with cells of 100 x 100, so the constraint alone proves
    // nothing. The flex height is (600 - 20 - 40) / 3 = 180, and the limit of 179 leaves room for
    // rounding.
    bool IsPortrait() const { return grid->constraint() == GridLayoutGroup::Constraint::Flexible && grid->cellSize().y > 179; }

    Manager* manager = nullptr;
    engine::RectTransform* gridRect = nullptr;
    GridLayoutGroup* grid = nullptr;
    GridLayoutGroupOrientationSwitcher* switcher = nullptr;
};

// No turn happens after the switcher is built, so it must fetch the current orientation itself. It
// does so a frame after being enabled: the grid still has its default cells right after Build, and
// again keeps the changed constraint right after the second enabling.
TEST_F(Switcher, AppliesTheCurrentOrientationOneFrameAfterEnablingWithoutAnAnnouncement) {
    Turn(ScreenOrientation::LandscapeRight);
    Build();
    EXPECT_EQ(grid->cellSize(), (engine::Vector2{100, 100})) << "nothing yet";
    Frame();
    EXPECT_TRUE(IsLandscape());
    EXPECT_EQ(grid->constraintCount(), 4);
    EXPECT_EQ(grid->cellSize(), (engine::Vector2{120, 80}));

    // Each enabling applies again.
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    switcher->SetEnabled(false);
    switcher->SetEnabled(true);
    EXPECT_FALSE(IsLandscape());
    Frame();
    EXPECT_TRUE(IsLandscape());
}

// The portrait cell is (1000 - 20 - 40) / 3 = 313.33 wide. Going to landscape also puts the
// padding back to zero, because a configuration overwrites the grid's padding even when its own
// was left at the default.
TEST_F(Switcher, AppliesTheConfigurationOfEachAnnouncedTurn) {
    Turn(ScreenOrientation::Portrait);
    Build();
    Frame();
    EXPECT_TRUE(IsPortrait());
    EXPECT_VEC_NEAR(grid->cellSize(), 313.33f, 180.0f);
    EXPECT_EQ(grid->padding(), (engine::RectOffset{10, 10, 10, 10}));
    EXPECT_EQ(grid->spacing(), (engine::Vector2{20, 20}));

    Turn(ScreenOrientation::LandscapeLeft);
    Frame();
    EXPECT_TRUE(IsPortrait()) << "sampled, not announced yet";
    Frame();
    EXPECT_TRUE(IsLandscape());
    EXPECT_EQ(grid->padding(), (engine::RectOffset{}));

    // Landscape right re-applies the landscape configuration over a changed grid.
    grid->SetCellSize({1, 1});
    // Both landscapes use the same configuration, yet the turn between them is announced and
    // applied again, which is what replaces the 1 x 1 cells.
    Turn(ScreenOrientation::LandscapeRight);
    Frame();
    Frame();
    EXPECT_EQ(grid->cellSize(), (engine::Vector2{120, 80}));
}

TEST_F(Switcher, RejectsUnknownAndIgnoresAutomaticRotation) {
    Turn(ScreenOrientation::LandscapeLeft);
    Build();
    Frame();
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked for both the
    // argument's name and the rejected value.
    try {
        switcher->HandleScreenOrientationChangedEvent(ScreenOrientation::Unknown);
        ADD_FAILURE() << "unknown must be rejected";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("newOrientation"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Unknown"), std::string::npos) << e.what();
    }
    switcher->HandleScreenOrientationChangedEvent(ScreenOrientation::AutoRotation);
    EXPECT_TRUE(IsLandscape());
    EXPECT_EQ(grid->cellSize(), (engine::Vector2{120, 80}));

    // Announced through the manager, the rejection is logged and the grid stays.
    auto& log = world.log().Captured();
    Turn(ScreenOrientation::Unknown);
    Frame();
    Frame();
    EXPECT_TRUE(IsLandscape());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "newOrientation"));
}

// The manager is looked up while the switcher is being enabled, so the error is already in the log
// when Build returns. The two frames after it show that the delayed first application does not
// happen either.
TEST_F(Switcher, WithoutAManagerFailsAndNeitherAppliesNorListens) {
    auto& log = world.log().Captured();
    Build(/*withManager=*/false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No active screen orientation manager found!"));
    Frame();
    Frame();
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::Flexible);
    EXPECT_EQ(grid->cellSize(), (engine::Vector2{100, 100}));
}

TEST_F(Switcher, StopsListeningWhenDisabled) {
    Turn(ScreenOrientation::LandscapeLeft);
    Build();
    Frame();
    switcher->SetEnabled(false);
    EXPECT_EQ(manager->OnScreenOrientationChanged.ListenerCount(), 0u);
    Turn(ScreenOrientation::Portrait);
    Frame();
    Frame();
    EXPECT_TRUE(IsLandscape());

    // Destroyed with the manager gone first: nothing to remove from, nothing fails.
    world.DestroyImmediate(manager);
    // With no manager left, this enabling registers no listener, so the destruction that follows
    // has none to take off.
    switcher->SetEnabled(true);
    world.DestroyImmediate(switcher);
}

// The configuration is changed after Build and still takes effect, because it is read when it is
// applied, one frame later. The four padding values and the two spacing values all differ, so
// swapped sides would show.
TEST_F(Switcher, AFixedConfigurationSetsExactlyItsValues) {
    Turn(ScreenOrientation::LandscapeLeft);
    Build();
    auto& c = switcher->landscapeConfig;
    c.padding = {1, 2, 3, 4};
    c.spacing = {5, 6};
    c.startCorner = GridLayoutGroup::Corner::LowerRight;
    c.startAxis = GridLayoutGroup::Axis::Vertical;
    c.childAlignment = engine::TextAnchor::MiddleCenter;
    // Used by mistake, this would make the cells square; without flex the 120 x 80 has to stay.
    c.flexSettings.HeightBehaviour = GridLayoutGroupFlexibleContainers::GridFlexBehaviour::SetHeightToWidth;
    Frame();
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount(), 4);
    EXPECT_EQ(grid->cellSize(), (engine::Vector2{120, 80}));
    EXPECT_EQ(grid->padding(), (engine::RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(grid->spacing(), (engine::Vector2{5, 6}));
    EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->startAxis(), GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid->childAlignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_TRUE(switcher->GridToModify() == grid);
}

}  // namespace
