#pragma once

#include "engine/platform/TextInput.h"

namespace engine {
class Screen;
}

namespace backends {

// Text entry through a hidden input element laid over the field: focusing it raises a phone's
// keyboard and lets input methods compose; what it receives comes back as text events.
class WebTextInput final : public engine::TextInput {
public:
    explicit WebTextInput(const engine::Screen& screen) : screen_(screen) {}
    void Start(engine::Rect area) override;
    void Stop() override;
    bool active() const override { return active_; }

private:
    const engine::Screen& screen_;
    bool active_ = false;
};

}  // namespace backends
