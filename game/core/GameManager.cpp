/*
 * Drives the scene changes. A round is reached from LoadGameModeSelection through
 * LoadSubCategoryScene to UseData::ChooseSubGame, which fills the lists and then calls
 * LoadGameScene. UseData and MusicManager are reached through their registered instances; where
 * one is absent its step is skipped and the scene is still requested.
 */
#include "game/core/GameManager.h"

#include "engine/core/World.h"
#include "game/core/MusicManager.h"
#include "game/core/SingleInstance.h"
#include "game/core/UseData.h"

// A later copy returns before MarkPersistent, since its object has already been handed to Destroy.
void GameManager::Awake() {
    if (!RegisterOrDestroy(*this, instance)) return;
    gameObject().MarkPersistent();
}

void GameManager::LoadTitleScene() {
    world().time().timeScale = 1.0f;
    world().scenes().LoadScene("Title Scene");
    // Music() reads sourceIndex, so the index is set first.
    if (auto music = MusicManager::instance.Get()) {
        music->sourceIndex = 0;
        music->Music();
    }
}

void GameManager::LoadAppModeSelection() {
    world().time().timeScale = 1.0f;
    world().scenes().LoadScene("App Mode Selection");
}

void GameManager::LoadGameModeSelection(AppMode appMode) {
    world().time().timeScale = 1.0f;
    if (auto data = UseData::instance.Get()) data->activeAppMode = appMode;
    world().scenes().LoadScene("Gamemode");
}

// Requests the same scene as LoadGameModeSelection but keeps the app mode already chosen.
void GameManager::LoadCategory() {
    world().time().timeScale = 1.0f;
    world().scenes().LoadScene("Gamemode");
}

void GameManager::LoadSubCategoryScene(const engine::Ref<GameModeData>& gameModeData) {
    world().time().timeScale = 1.0f;
    if (auto data = UseData::instance.Get()) data->ChooseGamemode(gameModeData);
    world().scenes().LoadScene("RowChooser");
}

void GameManager::LoadGameScene() {
    // The time scale stays as it is: the round opens paused on its help panel anyway.
    world().scenes().LoadScene("Game Scene");
    if (auto music = MusicManager::instance.Get()) {
        music->sourceIndex = 1;
        music->Music();
        music->sfxIndex = 0;
        music->SfxPlay();
    }
    // Cleared on each entry, so replaying the same sheet counts from zero again; the score is kept
    // as text.
    if (auto data = UseData::instance.Get()) {
        data->currentQuestionCount = 0;
        data->tempNumRight = 0;
        data->tempNumWrong = 0;
        data->tempTotScore = "0";
    }
}
