/*
 * Checks the values, notifications and visuals of Slider and Toggle, set both from code and by
 * simulated input. Both fixtures build the widget with its child graphics and record what
 * onValueChanged reports in changes, so a test can tell a real change from a repeated one. Tests
 * clear that list after their setup steps, where those may notify too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using engine::Slider;
using engine::Toggle;

class SliderTest : public WidgetTest {
protected:
    // A 400-wide slider at x 100..500 with a fill area and a handle area spanning it.
    void SetUp() override {
        slider = Widget<Slider>("Slider", canvas, 100, 100, 400, 40);
        auto* fillArea = Element("Fill Area", &slider->gameObject(), 0, 0, 400, 40);
        // Has no size of its own; its extent comes from the anchors the slider sets, which is why
        // the tests look at anchorMax.
        fill = Element("Fill", fillArea, 0, 0, 0, 0)->GetComponent<engine::RectTransform>();
        fill->gameObject().AddComponent<engine::Image>();
        auto* handleArea = Element("Handle Area", &slider->gameObject(), 0, 0, 400, 40);
        handle = Element("Handle", handleArea, 0, 0, 20, 20)->GetComponent<engine::RectTransform>();
        handle->gameObject().AddComponent<engine::Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }

    Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    engine::RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ClampsRoundsAndNotifiesOnlyRealChanges) {
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    struct Case {
        bool whole;
        float set;
        float value;
        bool notified;
    };
    // The cases share one slider, so their order matters: 99 brings no notice because the case
    // before already left the value at 10, and 2.2 rounds to the 2 that is already there.
    const Case cases[] = {
        {false, 3.5f, 3.5f, true},  {false, 3.5f, 3.5f, false}, {false, 12, 10, true},
        {false, 99, 10, false},     {false, -4, 0, true},       {true, 2.4f, 2, true},
        {true, 2.2f, 2, false},     {true, 2.6f, 3, true},      {true, 11, 10, true},
    };
    for (const Case& c : cases) {
        slider->SetWholeNumbers(c.whole);
        // Cleared after SetWholeNumbers, so that only a notice from SetValue is counted.
        changes.clear();
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        EXPECT_EQ(changes.size(), c.notified ? 1u : 0u) << c.set;
        // The size check above does not end the test, so an empty list must be ruled out before
        // changes[0] is read.
        if (c.notified && !changes.empty()) {
            EXPECT_FLOAT_EQ(changes[0], c.value);
        }
    }
}

TEST_F(SliderTest, SetWithoutNotifyStillClampsAndMovesTheFill) {
    slider->SetMaxValue(10);
    changes.clear();
    slider->SetValueWithoutNotify(25);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_TRUE(changes.empty());
    slider->SetValueWithoutNotify(5);
    // 5 of 10 is half the range. No frame is stepped, so the setter itself has to move the fill
    // and the handle.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.5f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, ShrinkingTheRangeClampsTheValueWithNotice) {
    slider->SetMaxValue(20);
    slider->SetValue(15);
    changes.clear();
    slider->SetMaxValue(10);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // The old value of 15 lies outside the new range, and the listener hears of the clamped 10
    // exactly once.
    EXPECT_EQ(changes, std::vector<float>{10});
}

TEST_F(SliderTest, PressAndDragAlongTheTrackSetTheValue) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    Pointer(engine::PointerAction::Down, 200, 120);  // a quarter along the 400-wide track
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5 rounded
    Pointer(engine::PointerAction::Move, 420, 120);
    // The pointer has also left the slider's height (100 to 140) by now, and the drag still
    // follows it. The move before was to (420 - 100) / 400 = 0.8, which is 8.
    Pointer(engine::PointerAction::Move, 700, 160);  // beyond the end: the maximum
    Pointer(engine::PointerAction::Up, 700, 160);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Both moves are reported although no frame is stepped between them, and the release adds no
    // further notice.
    EXPECT_EQ(changes, (std::vector<float>{3, 8, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, ArrowKeysStepOnlyWhileSelected) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(5);
    Key(engine::Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    Tap(300, 120);  // selects it and sets 5
    Key(engine::Key::Right);
    Key(engine::Key::Right);
    Key(engine::Key::Left);
    // With whole numbers a key press steps by 1: 5, 6, 7 and back to 6.
    EXPECT_FLOAT_EQ(slider->value(), 6);
    Tap(1500, 900);  // a press on nothing clears the selection
    Key(engine::Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 6);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->SetMaxValue(10);
    slider->SetInteractable(false);
    Tap(450, 120);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // Switched back on so that the second tap is stopped by the canvas group alone; either one is
    // enough to block input.
    slider->SetInteractable(true);
    slider->gameObject().AddComponent<engine::CanvasGroup>()->interactable = false;
    Tap(450, 120);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

class ToggleTest : public WidgetTest {
protected:
    void SetUp() override {
        toggle = Widget<Toggle>("Toggle", canvas, 100, 100, 80, 80);
        check = Element("Checkmark", &toggle->gameObject(), 10, 10, 60, 60)->AddComponent<engine::Image>();
        // The checkmark covers the middle of the toggle, where the tests tap, so it must let the
        // pointer through to the toggle beneath.
        check->raycastTarget = false;
        toggle->graphic = check;
        toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    }
    Toggle* toggle = nullptr;
    engine::Image* check = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, ATapFlipsItAndNotifies) {
    // The toggle starts switched on; the expected order of notices, false and then true, depends
    // on it.
    ASSERT_TRUE(toggle->isOn());
    Tap(140, 140);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap(140, 140);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, SettingNotifiesOnlyOnChangeAndNotAtAllWithoutNotify) {
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    // Silent for listeners only: the checkmark must still follow the state.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(changes.empty());
    // A real change now, since the silent call left the toggle off.
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, std::vector<bool>{true});
    toggle->SetInteractable(false);
    Tap(140, 140);
    EXPECT_TRUE(toggle->isOn());
}
