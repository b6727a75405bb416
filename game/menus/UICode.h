#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The sound and full-screen buttons of the menu screens. Both choices live in the preference
// store ("Muted": the volume itself, 1 sound on, 0 silent; "Full": 0 windowed, else full screen)
// and are applied again whenever a screen holding this component starts.
class UICode : public engine::Component {
public:
    static constexpr const char* kMutedKey = "Muted";
    static constexpr const char* kFullKey = "Full";

    engine::Ref<engine::GameObject> muteOnIcon;
    engine::Ref<engine::GameObject> muteOffIcon;

    // Bound to the two buttons. Neither saves the store explicitly.
    void ToggleSound();
    void ToggleScreen();

protected:
    void Start() override;

private:
    void SetSoundState();
    void SetScreenState();
};
