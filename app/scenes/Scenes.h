#pragma once

namespace engine {
class World;
}

namespace app {

// Registers every scene of the game, in build-index order.
void RegisterScenes(engine::World& world);

// "Boot" (analytics start-up), "Start" (the persistent managers), "Game Scene" and "End Scene".
void RegisterRoundScenes(engine::World& world);

// "Title Scene", "App Mode Selection", "Gamemode" and "RowChooser".
void RegisterMenuScenes(engine::World& world);

// The toolkit's showcase, reached with --scene Gallery.
void RegisterGallery(engine::World& world);

}  // namespace app
