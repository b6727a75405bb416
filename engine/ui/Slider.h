#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along the slider, or with
// the arrow keys while it is selected. The value is always clamped to the range and, with
// wholeNumbers, rounded. The fill rectangle stretches from the start to the value and the handle
// sits at the value: the slider drives their anchors along its axis.
class Slider : public Selectable, public IDragHandler, public IKeyHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Raised with the new value, only when the value really changes.
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or the rounding re-clamps the value, notifying when it changes.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 at minValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    // Left and right (up and down on a vertical slider) step by 1 with whole numbers, else by a
    // tenth of the range.
    bool OnKey(const KeyEvent& e) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Set(float v, bool notify);
    float Constrain(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    int axis() const;
    bool reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_ = false;
};

}  // namespace engine
