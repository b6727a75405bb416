/*
 * Writes the translation for the current language into the label on the same object, once at start
 * and again on each change the manager announces. The first text is set directly because
 * subscribing alone would leave it unset until the next change.
 */
#include "game/localization/LocalizedTextLabel.h"

#include "engine/core/GameObject.h"
#include "game/localization/LocalizationManager.h"

void LocalizedTextLabel::SetStringToCurrentLanguage(std::string language) {
    if (auto label = gameObject().GetComponent<engine::Label>())
        label->SetText(LocalizedStringManager::GetString(localStringData, language));
}

void LocalizedTextLabel::Start() {
    auto manager = LocalizationManager::Instance();
    if (!manager) return;
    SetStringToCurrentLanguage(manager->CurrentLanguage);
    manager->OnLanguageChanged.AddListener(this, &LocalizedTextLabel::SetStringToCurrentLanguage);
}

void LocalizedTextLabel::OnDestroy() {
    if (auto manager = LocalizationManager::Instance())
        manager->OnLanguageChanged.RemoveListener(this, &LocalizedTextLabel::SetStringToCurrentLanguage);
}
