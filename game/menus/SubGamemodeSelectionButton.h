#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/DataSheet.h"
#include "game/menus/GameVarChooser.h"

// One sub-game button, built per data sheet by SpawnSelectionButtons. Its title follows the
// current language; its code label does not. The push button on its own object chooses it.
class SubGamemodeSelectionButton : public engine::Component {
public:
    engine::Ref<DataSheet> dataSheet;
    engine::Ref<engine::Label> subGameTitle;
    engine::Ref<engine::Label> subGameCode;
    engine::Ref<engine::Image> borderImage;
    engine::Ref<GameVarChooser> Chooser;
    // The title as last shown: what the sub-game event reports.
    std::string SubGameName;

    void Init(const engine::Ref<DataSheet>& sheet, const engine::Ref<GameVarChooser>& chooser, engine::Color borderColor);
    void ChooseSubGame();
    // The argument is not used: the sheet's name follows the manager's current language.
    void UpdateLocalizations(std::string languageName);

protected:
    void OnDestroy() override;
};
