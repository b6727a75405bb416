/*
 * Hands the chosen sub-game to the session, plays the start sound and raises a flag that Update
 * copies to the fader every frame. An active state set on the fader elsewhere is therefore
 * overwritten.
 */
#include "game/menus/GameVarChooser.h"

#include "engine/core/World.h"
#include "game/core/UseData.h"

void GameVarChooser::Start() { faderOn = false; }

void GameVarChooser::Update() {
    if (fader) fader->SetActive(faderOn);
}

void GameVarChooser::ChooseSubGame(const engine::Ref<DataSheet>& dataSheet, const std::string& subGameCode) {
    if (auto data = UseData::instance.Get()) data->ChooseSubGame(dataSheet, subGameCode);
    faderOn = true;
    // A screen without the start sound still starts its round, silently.
    engine::GameObject* holder = world().FindWithTag("StartSFX");
    aStartSFX = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
    if (aStartSFX) aStartSFX->Play();
}
