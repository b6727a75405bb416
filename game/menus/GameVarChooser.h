#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/DataSheet.h"

// Starts the round for the chosen sub-game: stores it in the session (which requests the game
// scene), covers the screen with the fader and plays the start sound.
class GameVarChooser : public engine::Component {
public:
    engine::Ref<engine::GameObject> fader;
    // Found at the choice: the source of the active object tagged "StartSFX".
    engine::Ref<engine::AudioSource> aStartSFX;
    bool faderOn = false;

    void ChooseSubGame(const engine::Ref<DataSheet>& dataSheet, const std::string& subGameCode);

protected:
    void Start() override;
    void Update() override;
};
