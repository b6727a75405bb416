#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct DrawList;
class RectTransform;

// Something the UI draws in its RectTransform's rectangle.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Pointer events can hit it. A transparent graphic still can: alpha decides looks only.
    bool raycastTarget = true;

    // A multiplier set by a selectable's transition (hover, press, disabled) on top of color.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // The colour as drawn, before canvas-group alpha.
    Color drawColor() const { return color * tint_; }

    RectTransform* rectTransform() const;

    // Adds this graphic's commands to the list; alpha is the product of the canvas groups above.
    virtual void Emit(DrawList& list, float alpha) = 0;
    // Whether a screen point falls on the graphic.
    virtual bool Raycast(Vector2 screenPoint) const;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
