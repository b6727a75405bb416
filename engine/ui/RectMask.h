#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Clips its object's descendants to its rectangle, for drawing and for pointer events.
// A scroll view puts one on its viewport.
class RectMask : public Component {
public:
    // In screen pixels; empty without a RectTransform.
    Rect clipRect() const;
};

}  // namespace engine
