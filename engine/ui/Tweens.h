#pragma once

// Animator track setters for the UI's animatable properties: scale, alpha, anchored position
// and colour of an element. Each finds its component on the object the track names and does
// nothing when the object has none.

#include "engine/anim/AnimationTrack.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::tweens {

inline PropertySetter<float> Scale() {
    return [](GameObject& go, float s) {
        if (auto rt = go.GetComponent<RectTransform>()) rt->SetLocalScale(s);
    };
}

inline PropertySetter<Vector2> Scale2() {
    return [](GameObject& go, Vector2 s) {
        if (auto rt = go.GetComponent<RectTransform>()) rt->SetLocalScale(s);
    };
}

// Through the object's CanvasGroup, which fades the whole subtree.
inline PropertySetter<float> Alpha() {
    return [](GameObject& go, float a) {
        if (auto group = go.GetComponent<CanvasGroup>()) group->alpha = a;
    };
}

inline PropertySetter<Vector2> Position() {
    return [](GameObject& go, Vector2 p) {
        if (auto rt = go.GetComponent<RectTransform>()) rt->SetAnchoredPosition(p);
    };
}

inline PropertySetter<Color> Tint() {
    return [](GameObject& go, Color c) {
        if (auto g = go.GetComponent<Graphic>()) g->color = c;
    };
}

}  // namespace engine::tweens
