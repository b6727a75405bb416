#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace VantreStandardClasses {

// Keeps its panel over the part of the screen free of notches, rounded corners and system bars,
// along the axes it conforms to. It moves the panel's anchors only, so a panel with zero offsets
// covers exactly the safe area there. It checks on its first start and every frame, and refits
// in the frame the platform first reports a new safe area.
class SafeArea : public engine::Component {
private:
    engine::Ref<engine::RectTransform> _panel;
    engine::Rect _lastSafeArea;

public:
    bool ConformY = false;
    bool ConformX = false;

    void Refresh();
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect r);

protected:
    void Awake() override;
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
};

}  // namespace VantreStandardClasses
