/*
 * Turns an image component into one draw command: a panel for the rounded look or when no sprite
 * is set, otherwise a sprite command. Emit starts from the transform's screen rectangle, so corner
 * radius, shadow and border are multiplied by the transform's vertical scale to match.
 */
#include "engine/ui/Image.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Rect FitAspect(Rect r, float aspect) {
    if (aspect <= 0.0f || r.height <= 0.0f) return r;
    // A 200 by 100 rectangle with aspect 1 is too wide: w becomes 100 and x moves by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

}  // namespace

void Image::Emit(DrawList& list, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->screenRect();
    float scale = rt->lossyScale().y;
    Color c = drawColor();
    c.a *= alpha;
    Sprite* picture = sprite.Get();

    if (look == ImageLook::Rounded || !picture) {
        DrawCommand& d = list.Add(DrawKind::Panel);
        d.rect = r;
        d.color = c;
        if (look == ImageLook::Rounded) {
            d.cornerRadius = cornerRadius * scale;
            d.shadow = shadow * scale;
        }
        return;
    }
    if (preserveAspect && picture->height() > 0.0f) r = FitAspect(r, picture->width() / picture->height());
    DrawCommand& d = list.Add(DrawKind::Sprite);
    d.rect = r;
    d.color = c;
    d.name = picture->name();
    if (look == ImageLook::Sliced) d.border = border * scale;
}

}  // namespace engine
