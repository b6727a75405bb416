#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/layout/GridLayoutConfig.h"
#include "game/layout/GridLayoutGroupFlexibleContainers.h"

// Keeps a grid in step with the screen orientation: the portrait configuration while the
// screen stands upright, the landscape one while it lies on its side, applied whenever the
// orientation manager announces a turn and one frame after every enabling.
//
// Enabling it with no orientation manager alive fails with "No active screen orientation
// manager found!" (logged by the engine) and it neither applies nor listens.
class GridLayoutGroupOrientationSwitcher : public engine::Component {
public:
    engine::Ref<engine::GridLayoutGroup> gridToModify;
    GridLayoutConfig landscapeConfig;
    GridLayoutConfig portraitConfig;

    const engine::Ref<engine::GridLayoutGroup>& GridToModify() const { return gridToModify; }

    // Automatic rotation changes nothing; an unknown orientation throws std::out_of_range and
    // leaves the grid as it is.
    void HandleScreenOrientationChangedEvent(engine::ScreenOrientation newOrientation);
    // Overwrites every grid property a configuration holds.
    void ApplyGridConfig(const GridLayoutConfig& config);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ApplyCurrentNextFrame();

    GridLayoutGroupFlexibleContainers _flexer;
    engine::ListenerId listening_ = 0;
};
