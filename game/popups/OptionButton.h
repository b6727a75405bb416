#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/popups/OptionData.h"

namespace VantrePopupManager {

// A button of a parental lock that stands for one option and reports it when tapped.
class OptionButton : public engine::Component {
public:
    // Set by the template.
    engine::Ref<engine::Button> button;

    virtual void SetupButton(OptionData data, std::function<void(OptionData)> callback);

protected:
    OptionButton() = default;

    std::optional<OptionData> Option;
};

// An option button that shows its option's button text.
class NumberButton : public OptionButton {
public:
    // Set by the template.
    engine::Ref<engine::Label> buttonText;

    void SetupButton(OptionData data, std::function<void(OptionData)> callback) override;

private:
    void SetupDisplayText();
};

}  // namespace VantrePopupManager
