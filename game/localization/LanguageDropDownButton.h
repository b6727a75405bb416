#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/localization/LanguageData.h"

// One flag of the language drop-down. A tap on IconButton hands Language to OnClick, which the
// panel fills in; the button itself knows nothing of the panel.
class LanguageDropDownButton : public engine::Component {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> IconButton;
    // One action; a tap does nothing while it is empty.
    std::function<void(std::string)> OnClick;
    std::string Language;

    // Shows the language's flag and takes its name.
    void Init(const engine::Ref<LanguageData>& language);

protected:
    void Awake() override;
};
