/*
 * Converts between screen pixels and reference units, reading the screen on every call, so a
 * resize or rotation needs no cached value refreshed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Canvas::referenceResolution() const {
    const Screen& s = const_cast<Canvas*>(this)->world().screen();
    // A square screen counts as landscape.
    return s.height() > s.width() ? portraitReference : landscapeReference;
}

float Canvas::scaleFactor() const {
    const Screen& s = const_cast<Canvas*>(this)->world().screen();
    Vector2 ref = referenceResolution();
    // With the default references, 2400 x 1080 gives ratios 1.25 and 1, so the factor is 1 and
    // size() is 2400 x 1080.
    return std::min(s.width() / ref.x, s.height() / ref.y);
}

Vector2 Canvas::size() const {
    const Screen& s = const_cast<Canvas*>(this)->world().screen();
    float f = scaleFactor();
    return {s.width() / f, s.height() / f};
}

void Canvas::Awake() {
    // The canvas's own element always fills the screen.
    auto rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    rt->StretchToParent();
}

}  // namespace engine
