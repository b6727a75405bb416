#include "app/scenes/Scenes.h"

#include "app/scenes/Players.h"
#include "engine/core/World.h"

namespace app {

void RegisterScenes(engine::World& world) {
    // Build indexes follow this order: Boot 0, Start 1, Game Scene 2, End Scene 3, then the menus.
    RegisterRoundScenes(world);
    RegisterMenuScenes(world);
    RegisterGallery(world);
    RegisterPlayerScenes(world);
}

}  // namespace app
