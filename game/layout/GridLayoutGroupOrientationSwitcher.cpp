/*
 * Copies one of two stored configurations onto a grid according to the screen orientation.
 * Enabling starts a delayed first application and subscribes to the manager; both paths meet in
 * HandleScreenOrientationChangedEvent, which picks the configuration for ApplyGridConfig to write.
 * The listener captures this component, so disabling has to unsubscribe it.
 */
#include "game/layout/GridLayoutGroupOrientationSwitcher.h"

#include <stdexcept>
#include <string>

#include "game/layout/ScreenOrientationManager.h"

namespace {

using engine::ScreenOrientation;
using Manager = VantreScreenOrientationManager::ScreenOrientationManager;

}  // namespace

void GridLayoutGroupOrientationSwitcher::OnEnable() {
    engine::Ref<Manager> manager = Manager::Instance();
    // Checked before anything is started, so a failed enabling leaves no routine and no listener
    // behind.
    if (!manager) throw std::runtime_error("No active screen orientation manager found!");
    StartRoutine(ApplyCurrentNextFrame());
    listening_ = manager->AddListener([this](ScreenOrientation o) { HandleScreenOrientationChangedEvent(o); });
}

void GridLayoutGroupOrientationSwitcher::OnDisable() {
    // The manager may already be gone, in which case only the id is cleared. An id of 0 means
    // nothing is subscribed.
    if (engine::Ref<Manager> manager = Manager::Instance(); manager && listening_ != 0) manager->RemoveListener(listening_);
    listening_ = 0;
}

engine::Routine GridLayoutGroupOrientationSwitcher::ApplyCurrentNextFrame() {
    co_await engine::NextFrame{};
    // The manager is looked up again because it may have disappeared during the wait. The
    // orientation is also read only now, so a turn within that frame is taken into account.
    if (engine::Ref<Manager> manager = Manager::Instance()) HandleScreenOrientationChangedEvent(manager->Orientation());
}

void GridLayoutGroupOrientationSwitcher::HandleScreenOrientationChangedEvent(ScreenOrientation newOrientation) {
    switch (newOrientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown: ApplyGridConfig(portraitConfig); return;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight: ApplyGridConfig(landscapeConfig); return;
        case ScreenOrientation::AutoRotation: return;
        // Unknown, like a number outside the enum, leaves the switch and reaches the throw; the
        // other cases return.
        case ScreenOrientation::Unknown: break;
    }
    throw std::out_of_range("newOrientation is out of range: " + std::string(engine::ScreenOrientationName(newOrientation)) +
                            " (" + std::to_string(static_cast<int>(newOrientation)) + ")");
}

void GridLayoutGroupOrientationSwitcher::ApplyGridConfig(const GridLayoutConfig& config) {
    engine::GridLayoutGroup* grid = gridToModify.Get();
    // Tested before the first setter, so a missing grid fails without a partly applied
    // configuration.
    if (!grid) throw std::logic_error("GridLayoutGroupOrientationSwitcher on '" + name() + "' has no grid to modify");
    engine::Vector2 cellSize;
    if (config.useFlex) {
        grid->SetConstraintCount(0);
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::Flexible);
        // This can run before the padding and spacing setters below because the calculation reads
        // those values from config. The grid's current rectangle and children do count.
        cellSize = _flexer.CalculateCellSize(*grid, config);
    } else {
        grid->SetConstraint(config.constraint);
        grid->SetConstraintCount(config.constraintCount);
        // The stored size is in whole numbers and is taken as it stands, whatever the grid's
        // rectangle.
        cellSize = config.cellSize.ToVector2();
    }
    grid->SetCellSize(cellSize);
    grid->SetPadding(config.padding);
    grid->SetSpacing(config.spacing.ToVector2());
    grid->SetStartCorner(config.startCorner);
    grid->SetStartAxis(config.startAxis);
    grid->SetChildAlignment(config.childAlignment);
}
