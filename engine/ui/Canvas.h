#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a UI tree. It scales its tree from a reference resolution to the screen,
// matching the smaller side: the reference rectangle always fits, and the longer side gets the
// extra room. The reference is 1920 x 1080 on a landscape screen and 1080 x 1920 on a portrait
// one, unless set otherwise.
class Canvas : public Component {
public:
    Vector2 landscapeReference{1920.0f, 1080.0f};
    Vector2 portraitReference{1080.0f, 1920.0f};
    // Canvases draw in ascending order; higher ones are on top and get pointer events first.
    int sortingOrder = 0;

    // Reference units to pixels.
    float scaleFactor() const;
    // The canvas's size in reference units.
    Vector2 size() const;
    Vector2 referenceResolution() const;

protected:
    void Awake() override;
};

}  // namespace engine
