#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// Shows the code of the sub-game chosen last, when first shown; nothing before the first choice.
class SetGameCode : public engine::Component {
public:
    engine::Ref<engine::Label> gameCodeText;

protected:
    void Start() override;
};
