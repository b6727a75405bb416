#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/menus/SpawnSelectionButtons.h"

// Sets up the sub-game screen when it starts: the menu music back on, the game mode's
// background, and the sub-game buttons.
class ButtonChanger : public engine::Component {
public:
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<SpawnSelectionButtons> spawnSelectionButtons;

protected:
    void Start() override;
};
