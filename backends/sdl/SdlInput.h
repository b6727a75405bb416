#pragma once

#include <SDL.h>

#include <map>

#include "engine/ui/Input.h"

namespace engine {
class World;
}

namespace backends {

// The key of the game's small key set for an SDL key, Unknown for the rest. With modifiers
// given, the paste chords (Ctrl+V, Cmd+V, Shift+Insert) are Paste.
engine::Key MapKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);

// Turns SDL events into the engine's input: pointer positions in y-up pixels of the renderer's
// output (window points scaled for high-DPI displays), touches numbered from 1 while down.
class SdlInput {
public:
    // The output's pixel size and the window's size in points, for the mapping.
    void SetGeometry(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);

    // Handles one event: pointers, keys and typed or composed text go to `input`; quitting,
    // pausing and resizing go to the world. Returns false for events it does not use.
    bool Handle(const SDL_Event& event, engine::World& world, engine::InputQueue& input);

private:
    engine::Vector2 FromWindow(float x, float y) const;
    int TouchId(SDL_FingerID finger, bool up);

    int pixelWidth_ = 1, pixelHeight_ = 1;
    float scaleX_ = 1, scaleY_ = 1;
    engine::Vector2 lastMouse_;
    std::map<SDL_FingerID, int> touches_;
};

}  // namespace backends
