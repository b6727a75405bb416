#pragma once

#include <filesystem>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {
class SpriteLibrary;
class World;
}  // namespace engine

namespace backends {

// Draws a list through the software renderer on an RGBA surface of width x height pixels and
// writes it as a PNG. Needs no display (works under SDL_VIDEODRIVER=dummy, or with SDL not
// started at all). Sprites come from `sprites` (may be null: no sprites). Warnings about
// missing art go to `world`'s log when given. Throws std::runtime_error when the picture
// cannot be made or written.
void SaveDrawListPng(const engine::DrawList& list, engine::Color clearColor, int width, int height,
                     const std::filesystem::path& path, const engine::SpriteLibrary* sprites,
                     engine::World* world = nullptr);

// Writes the world's current frame as a PNG of the screen's size: the list is built by the
// world's UISystem as its render step would build it (no renderer or window needed), with the
// world's SpriteLibrary service. Throws std::runtime_error when the world has no UISystem or
// the file cannot be written.
void Screenshot(engine::World& world, const std::filesystem::path& path);

}  // namespace backends
