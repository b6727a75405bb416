/*
 * Adds one draw command for the element: its texture with the texture-coordinate rectangle, or a
 * plain panel in the same color when there is no texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Emit(DrawList& list, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = drawColor();
    c.a *= alpha;
    Sprite* picture = texture.Get();
    DrawCommand& d = list.Add(picture ? DrawKind::Texture : DrawKind::Panel);
    d.rect = rt->screenRect();
    d.color = c;
    if (picture) {
        d.name = picture->name();
        d.uv = uvRect;
    }
}

}  // namespace engine
