#include "game/localization/LanguageDropDownButton.h"

void LanguageDropDownButton::Awake() {
    if (!IconButton) return;
    IconButton->onClick.AddListener([self = engine::Ref<LanguageDropDownButton>(this)] {
        if (!self || !self->OnClick) return;
        // Copies: the action may replace itself or rebuild the button while it runs.
        auto action = self->OnClick;
        std::string language = self->Language;
        action(language);
    });
}

void LanguageDropDownButton::Init(const engine::Ref<LanguageData>& language) {
    if (!language) return;
    if (Icon) Icon->sprite = language->GetFlag();
    Language = language->GetLanguageName();
}
