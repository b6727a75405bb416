#pragma once

#include <SDL.h>

#include "engine/platform/Clipboard.h"
#include "engine/platform/TextInput.h"

namespace backends {

// The desktop's clipboard through SDL (needs SDL video started).
class SdlClipboard : public engine::Clipboard {
public:
    std::string GetText() override;
    void SetText(std::string_view text) override;
};

// Text entry through SDL: the on-screen keyboard where there is one, the input method on a
// desktop, with its candidate window placed by the field's rectangle.
class SdlTextInput : public engine::TextInput {
public:
    SdlTextInput(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    void Start(engine::Rect area) override;
    void Stop() override;
    bool active() const override;

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace backends
