/*
 * Turns a changed element into a rebuild request for its object's RectTransform.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>()); }

}  // namespace engine
