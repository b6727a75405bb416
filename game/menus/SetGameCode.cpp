#include "game/menus/SetGameCode.h"

#include "game/core/UseData.h"

void SetGameCode::Start() {
    auto data = UseData::instance.Get();
    if (gameCodeText && data) gameCodeText->SetText(data->activeDataCode);
}
