#include "game/menus/SetGameCode.h"

#include "game/core/UseData.h"

void SetGameCode::Start() {
    auto data = UseData::instance.Get();
    // Before any sheet is chosen the code is only a placeholder, which means nothing to a player.
    if (gameCodeText && data) gameCodeText->SetText(data->activeDataSheet ? data->activeDataCode : std::string());
}
