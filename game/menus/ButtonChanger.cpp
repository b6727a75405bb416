#include "game/menus/ButtonChanger.h"

#include "game/core/MusicManager.h"
#include "game/core/UseData.h"

void ButtonChanger::Start() {
    // Coming back from a round: its track is selected. Otherwise the menu track plays on untouched.
    if (auto music = MusicManager::instance.Get(); music && music->sourceIndex != 0) {
        music->sourceIndex = 0;
        music->Music();
    }
    auto data = UseData::instance.Get();
    if (backgroundImage && data && data->activeGameModeData)
        backgroundImage->sprite = data->activeGameModeData->BackgroundSprite;
    if (spawnSelectionButtons) spawnSelectionButtons->Init();
}
