#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/GridScaler.h"

// Sits on a parent whose children stand one above the other (a scroll view's content, say) and
// makes it as high as its children together plus a gap of 20 between each two, whenever the
// GridScaler it follows finishes a layout pass. Its width offset becomes 0.
class EnvelopeChildren : public engine::Component {
public:
    engine::Ref<GridScaler> gridScalerInChild;

    engine::RectTransform* rectTransform();
    void SetLayoutVertical();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> m_Rect;
};
