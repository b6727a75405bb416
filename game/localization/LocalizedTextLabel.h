#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizedString.h"

// A label that shows one translatable text in the current language and follows every change.
class LocalizedTextLabel : public engine::Component {
public:
    engine::Ref<LocalizedStringData> localStringData;

    void SetStringToCurrentLanguage(std::string language);

protected:
    void Start() override;
    void OnDestroy() override;
};
