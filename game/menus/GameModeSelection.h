#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/GameMode.h"
#include "game/localization/LocalizedString.h"

// The game-mode screen: shows the group of game-mode buttons of the app mode chosen before, and
// its title in the current language.
class GameModeSelection : public engine::Component {
public:
    engine::Ref<engine::Label> AppModeTitle;
    engine::Ref<engine::GameObject> PlayByTopicSelection;
    engine::Ref<engine::GameObject> PlayByLevelSelection;
    LocalizedString PlayByTopic;
    LocalizedString PlayByLevel;

    // The argument is not used: the titles follow the manager's current language.
    void UpdateLocalizations(std::string languageName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // As read from the session when the screen was created.
    AppMode appMode_ = AppMode::PlayByTopic;
};
