#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Settings for a whole subtree: its colours are multiplied by alpha (nested groups multiply),
// and it can be made non-interactable or transparent to pointer events at once.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& go);
    // The product of the enabled groups' alphas from the object up.
    static float AlphaOf(const GameObject& go);
};

}  // namespace engine
