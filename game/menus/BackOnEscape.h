#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

// Escape goes back one screen: `back` runs once per press (not on a held key's repeats).
class BackOnEscape : public engine::Component, public engine::IKeyHandler {
public:
    std::function<void()> back;

    bool OnKey(const engine::KeyEvent& e) override {
        if (!e.down || e.repeat || e.key != engine::Key::Escape || !back) return false;
        back();
        return true;
    }
};
