// The multi-slide popup in the app's frame: the slide shown, the buttons of each slide, the
// header, the breadcrumbs, forward conditions and the slides' release at the end.
#include <sstream>

#include "PopupFixture.h"
#include "engine/ui/Image.h"

namespace {

using namespace VantrePopupManager;
using popuptest::PopupTest;

// Builds popups of counting slides, drives them by taps and direct calls, and compares what they
// show with expected text. OpenSlides hands the manager a template whose slides count their
// releases into the fixture's vector; the popup it returns still needs Init, Open and Settle, in
// that order, before its slides can be judged. The table test folds the visible state and the
// events since the last look into one line with State, while the other two follow the forward
// conditions and the release counts.
class CountedSlide : public BaseSlide {
public:
    // Null until OpenSlides points it at this slide's element of the fixture's vector, which is
    // why Release checks it.
    int* releases = nullptr;
    // Writes the field directly, so no ForwardConditionUpdated goes out;
    // SetForwardConditionSatisfied is the path that announces a change.
    void StartSatisfied(bool satisfied) { forwardConditionSatisfied = satisfied; }
    void Release() override {
        if (releases) ++*releases;
    }
};

// The slides hold raw pointers into a member of this class, and members are gone before the base
// class is destroyed, so the world has to be shut down in this destructor and not left to the
// base.
class SlidesTest : public PopupTest {
protected:
    // The slides count into this fixture's vector until the very end.
    ~SlidesTest() override { world.Shutdown(); }

    MultiSlidePopup* OpenSlides(int count, int first, bool satisfied) {
        // Sized before the template runs, because each slide keeps the address of its element;
        // growing the vector while slides live would leave those addresses dangling.
        releases.assign(static_cast<std::size_t>(count), 0);
        auto tpl = app::popups::MultiSlideTemplate<MultiSlidePopup>([=, this](MultiSlidePopup& p, app::ui::GameObject* area) {
            p.firstSlideInt = first;
            for (int i = 0; i < count; ++i) {
                auto slide = app::popups::AddSlide<CountedSlide>(p, area, "Slide " + std::to_string(i));
                slide->StartSatisfied(satisfied);
                slide->releases = &releases[static_cast<std::size_t>(i)];
            }
        });
        popup = Manager().Open(tpl);
        // Added before the test calls the popup's own Open, so the event for the first slide is
        // caught too ("raised 0" in the first step).
        popup->ActiveSlideChanged.AddListener([this](int index) { raised.push_back(index); });
        return popup.Get();
    }
    // The cast holds because OpenSlides adds CountedSlide objects and no other kind.
    CountedSlide* Slide(std::size_t i) { return static_cast<CountedSlide*>(popup->Slides[i].Get()); }
    bool Forwardable() { return popup->ForwardButton->interactable(); }

    // "i1 open 1 | Back Forward | G W G | Slide 1 | raised 1"
    std::string State() {
        std::ostringstream s;
        s << "i" << popup->ActiveScreenInt() << " open";
        // Lists every active slide instead of stopping at the first, so two showing at once would
        // read "open 0 1" and fail the comparison.
        for (std::size_t i = 0; i < popup->Slides.size(); ++i)
            if (Slide(i)->gameObject().activeSelf()) s << " " << i;
        s << " |";
        const std::pair<const char*, engine::Ref<engine::Button>*> buttons[] = {
            {"Back", &popup->BackButton}, {"Exit", &popup->ExitButton}, {"Forward", &popup->ForwardButton},
            {"Confirm", &popup->ConfirmButton}};
        for (const auto& [name, button] : buttons)
            if ((*button)->gameObject().activeSelf()) s << " " << name;
        s << " |";
        engine::GameObject* marks = popup->gameObject().Find("Card/Header/Breadcrumbs");
        for (std::size_t i = 0; i < marks->childCount(); ++i) {
            engine::Color c = marks->GetChild(i)->GetComponent<engine::Image>()->color;
            // White marks the current slide and grey the others; any other colour prints "?" and
            // so shows up in the failure text.
            s << (c == engine::Color(1, 1, 1, 1) ? " W" : c == engine::Color(0.5f, 0.5f, 0.5f, 1) ? " G" : " ?");
        }
        s << " | " << TextOf(popup->HeaderTitle) << " | raised";
        for (int index : raised) s << " " << index;
        // Reading the state uses up the events: each step sees just those raised since the step
        // before, so State must be called once per step.
        raised.clear();
        return s.str();
    }

    engine::Ref<MultiSlidePopup> popup;
    std::vector<int> releases;
    std::vector<int> raised;
};

struct Step {
    const char* action;  // "open", a tap on "Forward" or "Back", "Forward()" or "Back()" from code, "set 9"
    const char* state;
};
struct Case {
    int slides;
    int first;
    std::vector<Step> steps;
};

// Slides outside the range from first to the last are never reached: with three slides, "set 9"
// lands on 2, and with first 1, "set -4" lands on 1. The event is raised again even when the index
// stays the same. Exit takes the place of Back on the first slide, which need not be slide 0, and
// Confirm that of Forward on the last.
TEST_F(SlidesTest, ButtonsHeaderAndMarksFollowTheActiveSlide) {
    const Case cases[] = {
        {3, 0,
         {{"open", "i0 open 0 | Exit Forward | W G G | Slide 0 | raised 0"},
          {"Forward", "i1 open 1 | Back Forward | G W G | Slide 1 | raised 1"},
          {"Forward", "i2 open 2 | Back Confirm | G G W | Slide 2 | raised 2"},
          {"Forward()", "i2 open 2 | Back Confirm | G G W | Slide 2 | raised 2"},
          {"set 9", "i2 open 2 | Back Confirm | G G W | Slide 2 | raised 2"},
          {"Back", "i1 open 1 | Back Forward | G W G | Slide 1 | raised 1"},
          {"Back", "i0 open 0 | Exit Forward | W G G | Slide 0 | raised 0"},
          {"Back()", "i0 open 0 | Exit Forward | W G G | Slide 0 | raised 0"},
          {"Forward", "i1 open 1 | Back Forward | G W G | Slide 1 | raised 1"},
          {"open", "i0 open 0 | Exit Forward | W G G | Slide 0 | raised 0"}}},
        {3, 1,
         {{"open", "i1 open 1 | Exit Forward | G W G | Slide 1 | raised 1"},
          {"Back()", "i1 open 1 | Exit Forward | G W G | Slide 1 | raised 1"},
          {"Forward", "i2 open 2 | Back Confirm | G G W | Slide 2 | raised 2"},
          {"Back", "i1 open 1 | Exit Forward | G W G | Slide 1 | raised 1"},
          {"set -4", "i1 open 1 | Exit Forward | G W G | Slide 1 | raised 1"}}},
        {1, 0,
         {{"open", "i0 open 0 | Exit Confirm | W | Slide 0 | raised 0"},
          {"Forward()", "i0 open 0 | Exit Confirm | W | Slide 0 | raised 0"},
          {"Back()", "i0 open 0 | Exit Confirm | W | Slide 0 | raised 0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slides) + " slides from " + std::to_string(c.first));
        // Ends the previous case's popup before OpenSlides resets the counters its slides point
        // into.
        Manager().CleanAll();
        OpenSlides(c.slides, c.first, true);
        popup->Init();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.action);
            const std::string action = step.action;
            if (action == "open") {
                popup->Open();
                Settle();
            } else if (action == "Forward" || action == "Back") {
                Tap(action == "Forward" ? popup->ForwardButton : popup->BackButton);
            } else if (action == "Forward()") {
                // Called directly because the last slide has no Forward button to tap, yet the
                // method must still hold its place there.
                popup->Forward();
            } else if (action == "Back()") {
                popup->Back();
            } else {
                popup->SetActiveScreenInt(std::stoi(action.substr(4)));
            }
            EXPECT_EQ(State(), step.state);
        }
    }
}

// The forward button takes its state from the slide shown, both when that slide's condition
// changes and when another slide becomes active.
TEST_F(SlidesTest, OnlyTheActiveSlidesConditionDrivesForward) {
    OpenSlides(3, 0, false);
    popup->Init();
    popup->Open();
    Settle();
    EXPECT_FALSE(Forwardable());
    Slide(2)->SetForwardConditionSatisfied(true);
    EXPECT_FALSE(Forwardable()) << "a slide not shown changed the button";

    // Announced before it is kept.
    bool heard = false;
    // A listener that asks the slide during the event still gets the old value, so it has to use
    // the argument: here value is true while ForwardConditionSatisfied() is false.
    Slide(0)->ForwardConditionUpdated.AddListener([&](bool value) {
        heard = value && !Slide(0)->ForwardConditionSatisfied();
    });
    Slide(0)->SetForwardConditionSatisfied(true);
    EXPECT_TRUE(heard);
    EXPECT_TRUE(Forwardable()) << "at once";
    Tap(popup->ForwardButton);
    EXPECT_FALSE(Forwardable()) << "slide 1's own condition";
    Tap(popup->BackButton);
    EXPECT_TRUE(Forwardable()) << "slide 0's condition still holds";
    Slide(0)->SetForwardConditionSatisfied(false);
    EXPECT_FALSE(Forwardable());
}

// Closing takes the popup off the manager's list at once, but the object and its slides live on
// until the closing has played.
TEST_F(SlidesTest, SlidesAreReleasedWhenThePopupEnds) {
    OpenSlides(3, 0, true);
    popup->Init();
    popup->Open();
    Settle();
    Tap(popup->ExitButton);
    EXPECT_TRUE(Manager().PopUps.empty());
    EXPECT_EQ(releases, (std::vector<int>{0, 0, 0})) << "released before the closing has played";
    // Stops as soon as the reference turns false, which it does when the popup is destroyed; 60
    // frames is the limit.
    for (int i = 0; i < 60 && popup; ++i) Frames(1);
    ASSERT_FALSE(popup);
    // Once by the manager's clean, once more as the popup is destroyed.
    EXPECT_EQ(releases, (std::vector<int>{2, 2, 2}));

    // This popup gets neither Init nor Open, and its slides are still released twice each.
    OpenSlides(2, 0, true);
    Manager().CleanAll();
    EXPECT_FALSE(popup);
    EXPECT_EQ(releases, (std::vector<int>{2, 2}));
}

}  // namespace
