#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Tints of the target graphic per state, multiplied with its colour.
struct ColorBlock {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectableTransition { None, ColorTint };

// The base of the controls: an interactable flag and a visual state (normal, highlighted while
// the pointer is over it, pressed, disabled) shown by tinting a target graphic. A control that is
// not interactable still takes the pointer events that hit it, and does nothing with them.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    // The graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    // The UI system's current selection (the control last pressed) is this one.
    bool IsSelected() const;
    SelectionState state() const;

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A canvas group above may change at any time; the state is brought up to date each frame.
    void Update() override;
    void ApplyState();

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
