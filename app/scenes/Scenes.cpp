#include "app/scenes/Scenes.h"

#include "engine/core/World.h"

namespace app {

void RegisterScenes(engine::World& world) {
    RegisterRoundScenes(world);
    RegisterGallery(world);
}

}  // namespace app
