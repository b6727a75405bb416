#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

// A language offered by the game. Its name is its identity: it is what is stored, matched and
// shown on the drop-down's buttons.
class LanguageData : public engine::Object {
public:
    std::string LanguageName;
    engine::Ref<engine::Sprite> Flag;

    const std::string& GetLanguageName() const { return LanguageName; }
    engine::Ref<engine::Sprite> GetFlag() const { return Flag; }
};
