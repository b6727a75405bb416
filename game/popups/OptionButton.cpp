/*
 * Stores an option and passes it to the callback on a tap; the number variant also shows its text.
 */
#include "game/popups/OptionButton.h"

namespace VantrePopupManager {

void OptionButton::SetupButton(OptionData data, std::function<void(OptionData)> callback) {
    Option = std::move(data);
    if (!button) return;
    engine::Ref<OptionButton> self(this);
    button->onClick.AddListener([self, callback = std::move(callback)] {
        // The option is read at the tap, not captured, so the callback gets a copy of the one set
        // last.
        if (self && callback && self->Option) callback(*self->Option);
    });
}

void NumberButton::SetupButton(OptionData data, std::function<void(OptionData)> callback) {
    // First, because the display text is read from the option stored there.
    OptionButton::SetupButton(std::move(data), std::move(callback));
    SetupDisplayText();
}

void NumberButton::SetupDisplayText() {
    if (buttonText && Option) buttonText->SetText(Option->DisplayButtonValue());
}

}  // namespace VantrePopupManager
