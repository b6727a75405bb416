#pragma once

#include <functional>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/popups/PopUp.h"

namespace VantrePopupManager {

// An information popup: a message, an optional okay button that closes it, and an optional
// line naming the app's version and the operating system.
class DefaultPopup : public PopUp {
public:
    engine::Ref<engine::Label> Description;
    engine::Ref<engine::Button> OkayButton;
    engine::Ref<engine::Label> VersionText;
    // What each of the popup's own texts (written in English here) reads as on screen; unset,
    // the English text itself. The app passes the player's language.
    std::function<std::string(const std::string&)> TextFor;

    void SetDescription(const std::string& desc);

protected:
    void Start() override;
};

// Opens the manager's default popup when it starts.
class ExamplePopupInteraction : public engine::Component {
protected:
    void Start() override;
};

}  // namespace VantrePopupManager
