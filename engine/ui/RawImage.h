#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A texture shown through a texture-coordinate rectangle: (0, 0, 1, 1) shows it once; beyond
// 0..1 it repeats, so moving uvRect every frame scrolls it without end.
class RawImage : public Graphic {
public:
    Ref<Sprite> texture;
    Rect uvRect{0, 0, 1, 1};

    void Emit(DrawList& list, float alpha) override;
};

}  // namespace engine
