#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/DataSheet.h"
#include "game/core/GameMode.h"
#include "game/localization/LocalizedString.h"

// One game mode: its sheets in display order, its two colours, its background and help text.
class GameModeData : public engine::Object {
public:
    ::GameMode GameMode = ::GameMode::Times_Tables;
    engine::Ref<LocalizedStringData> LocalizedName;
    std::vector<engine::Ref<DataSheet>> List;
    engine::Color PrimaryColour;
    engine::Color SecondaryColour;
    engine::Ref<engine::Sprite> BackgroundSprite;
    std::string HelpScreenText;
    // The help text in every language; absent in older content, where HelpScreenText is shown.
    engine::Ref<LocalizedStringData> LocalizedHelpScreenText;
};
