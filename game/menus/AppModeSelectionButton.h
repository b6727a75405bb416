#pragma once

#include "engine/core/Component.h"
#include "game/core/GameMode.h"

// A button of the app-mode screen: the push button on its own object opens the game-mode screen
// for appMode and reports the choice.
class AppModeSelectionButton : public engine::Component {
public:
    AppMode appMode = AppMode::PlayByTopic;

    void Navigate();

protected:
    void Awake() override;
};
