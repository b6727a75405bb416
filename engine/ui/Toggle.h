#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control: a tap flips it while it is interactable. Its checkmark graphic is drawn
// only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    // Raised with the new state, only when the state really changes.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = true;
};

}  // namespace engine
