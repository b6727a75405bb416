/*
 * Pointer events and SetInteractable record flags, state() derives the visual state from them, and
 * ApplyState turns that into a tint. The state itself is never stored, so repeating ApplyState
 * every frame is enough to follow changes in the canvas groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // Otherwise a press begun before the control was switched off would show again once it is
    // switched back on.
    if (!interactable) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Selectable::IsSelected() const {
    UISystem* ui = world().GetSystem<UISystem>();
    return ui && ui->selected() == &gameObject();
}

SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A press needs the pointer over the control: dragging off shows Normal, and coming back
    // before release shows Pressed again.
    if (pressed_ && hovered_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press that lands while interaction is forbidden is not remembered, even if interaction is
    // allowed before the release.
    pressed_ = IsInteractable();
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // Both flags are cleared so that enabling the control again doesn't start from an old hover or
    // press.
    hovered_ = false;
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == SelectableTransition::ColorTint) g->SetTint(colors.normal);
}

void Selectable::Update() { ApplyState(); }

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    switch (state()) {
        case SelectionState::Normal: g->SetTint(colors.normal); break;
        case SelectionState::Highlighted: g->SetTint(colors.highlighted); break;
        case SelectionState::Pressed: g->SetTint(colors.pressed); break;
        case SelectionState::Disabled: g->SetTint(colors.disabled); break;
    }
}

}  // namespace engine
