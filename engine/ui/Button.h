#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a tap (down and up on it, no drag) raises onClick while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
    // A click from code (a key binding, the automation driver), under the same rule.
    void Press();
};

}  // namespace engine
