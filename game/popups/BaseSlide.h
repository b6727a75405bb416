#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/popups/PopUpEvents.h"

namespace VantrePopupManager {

// One slide of a MultiSlidePopup: a panel with a header text and a forward condition that
// decides whether the user may go on from it. Concrete slides derive from it and set
// ForwardConditionSatisfied when their content allows going on.
class BaseSlide : public engine::Component {
public:
    BoolEvent ForwardConditionUpdated;
    std::string HeaderText;

    bool ForwardConditionSatisfied() const { return forwardConditionSatisfied; }
    // Announces the new value, then keeps it.
    void SetForwardConditionSatisfied(bool value);

    virtual void Open();
    virtual void Close();
    virtual void UpdateSelectionColour(engine::Color /*color*/) {}
    // Frees what the slide holds; may run more than once at the popup's end.
    virtual void Release() {}

protected:
    BaseSlide() = default;

    // A slide that lets the user on from the start sets this in its constructor.
    bool forwardConditionSatisfied = false;
};

}  // namespace VantrePopupManager
