#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"
#include "game/core/GameMode.h"
#include "game/core/GameModeData.h"

// Moves between the scenes: each operation sets the time scale, records the choice in the
// session state, requests its scene and switches the music.
class GameManager : public engine::Component {
public:
    static inline engine::WorldStatic<engine::Ref<GameManager>> instance;

    void LoadTitleScene();
    void LoadAppModeSelection();
    void LoadGameModeSelection(AppMode appMode);
    void LoadCategory();
    void LoadSubCategoryScene(const engine::Ref<GameModeData>& gameModeData);
    void LoadGameScene();

protected:
    void Awake() override;
};
