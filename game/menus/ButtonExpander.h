#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

// Grows its button slightly while the pointer rests on it. It takes the pointer's enter and exit
// itself; Hover and Exit can also be bound to other triggers.
class ButtonExpander : public engine::Component,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    void Hover();
    void Exit();

    void OnPointerEnter(const engine::PointerEventData&) override { Hover(); }
    void OnPointerExit(const engine::PointerEventData&) override { Exit(); }
};
