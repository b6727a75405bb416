#include "game/progress/Players.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ProgressStore.h"

namespace progress {

std::int64_t CurrentPlayer(engine::World& world) {
    auto* store = world.Service<engine::ProgressStore>();
    if (!store) return 0;
    // A player deleted since, or a store that was started afresh, leaves the store to choose.
    store->SelectProfile(world.prefs().GetInt(kPlayerKey, 0));
    return store->CurrentProfile();
}

void ChoosePlayer(engine::World& world, std::int64_t id) {
    if (auto* store = world.Service<engine::ProgressStore>()) store->SelectProfile(id);
    world.prefs().SetInt(kPlayerKey, static_cast<int>(id));
    world.prefs().Save();
}

}  // namespace progress
