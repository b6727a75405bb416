#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/round/RoundClock.h"

// The round from the keyboard: digits tap the cards in reading order (1 the first, 0 the tenth);
// Space or Escape pause and resume; Enter closes the help. Digits do nothing while paused.
class RoundKeys : public engine::Component, public engine::IKeyHandler {
public:
    engine::Ref<PanelManager> panels;

    bool OnKey(const engine::KeyEvent& e) override;
};
