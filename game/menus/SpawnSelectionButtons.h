#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Label.h"
#include "game/menus/GameVarChooser.h"
#include "game/menus/SubGamemodeSelectionButton.h"

// Builds the sub-game screen: the game mode's title and one button per data sheet of the chosen
// game mode, in the sheets' order, bordered in its primary colour.
class SpawnSelectionButtons : public engine::Component {
public:
    engine::Ref<engine::Label> GamemodeTitle;
    // Any layout group: the toolkit's grid, or a grid that stretches its cells.
    engine::Ref<engine::LayoutGroup> selectionButtonsParent;
    engine::Prefab<SubGamemodeSelectionButton> selectionButtonTemplate;
    engine::Ref<GameVarChooser> chooser;

    // Called once, by ButtonChanger when the screen starts.
    void Init();
    // The argument is not used: the title follows the manager's current language.
    void UpdateLocalizations(std::string languageName);

protected:
    void OnDestroy() override;
};
