#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageLook {
    Plain,    // the sprite stretched over the rectangle; a flat rectangle without one
    Rounded,  // a filled panel with rounded corners and an optional soft shadow (no sprite)
    Sliced,   // the sprite in nine pieces: corners of `border` keep their size
};

// A picture and a colour.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageLook look = ImageLook::Plain;
    // Fits the sprite inside the rectangle at its own aspect ratio, centred.
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // Rounded, in reference units
    float shadow = 0.0f;        // Rounded: soft shadow size in reference units, 0 for none
    float border = 0.0f;        // Sliced: in the sprite's own units

    void Emit(DrawList& list, float alpha) override;
};

}  // namespace engine
