#include "app/scenes/Scenes.h"

#include "engine/core/World.h"

namespace app {

void RegisterScenes(engine::World& world) {
    auto& scenes = world.scenes();
    // The start-up scene; the game's persistent managers come with the game's scenes.
    scenes.Register("Start", [](engine::World&) {});
    RegisterGallery(world);
}

}  // namespace app
