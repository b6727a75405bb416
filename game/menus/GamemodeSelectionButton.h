#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameModeData.h"

// A game-mode button: its label is the game mode's name in the current language; a tap opens the
// sub-game screen for that game mode and reports the choice.
class GamemodeSelectionButton : public engine::Component {
public:
    engine::Ref<GameModeData> gameModeData;
    engine::Ref<engine::Image> buttonBorderImage;
    engine::Color buttonEnabledBorderColour;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> buttonText;

    void Navigate();
    // The label for the language passed in.
    void UpdateLocalizations(std::string languageName);

protected:
    void Awake() override;
    void OnDestroy() override;
};
