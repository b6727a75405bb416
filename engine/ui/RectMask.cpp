#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::clipRect() const {
    // Looked up on every call, so the clip follows the element as it moves.
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

}  // namespace engine
