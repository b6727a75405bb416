/*
 * Looks up the RectTransform on each call and tests points against its screen rectangle; without
 * one nothing hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->screenRect().Contains(screenPoint);
}

}  // namespace engine
