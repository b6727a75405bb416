/*
 * Keeps scenes in registration order and turns load requests into one pending index. A request
 * only checks and records; ApplyPending later destroys the non-persistent objects and runs the
 * scene's builder inside a build scope.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Failure.h"
#include "engine/core/World.h"

namespace engine {

int SceneManager::Register(std::string name, Builder builder) {
    int existing = IndexOf(name);
    if (existing >= 0) {
        // Registering a known name replaces the builder but keeps the index, so indices already
        // handed out stay valid.
        scenes_[existing].builder = std::move(builder);
        return existing;
    }
    scenes_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        world_.log().Error("Scene '" + std::string(name) +
                           "' is not registered; the load request was ignored");
        return;
    }
    pending_ = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        world_.log().Error("Cannot load scene: invalid scene index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
}

const std::string& SceneManager::pendingSceneName() const {
    static const std::string none;
    return pending_ ? scenes_[*pending_].name : none;
}

void SceneManager::ApplyPending() {
    if (!pending_) return;
    int index = *pending_;
    // Cleared before any handler or builder runs, so a load requested by one of them stays pending
    // for a later call instead of being lost.
    pending_.reset();
    world_.DestroyNonPersistent();
    active_ = scenes_[index].name;
    World::BuildScope scope(world_);
    try {
        scenes_[index].builder(world_);
    } catch (...) {
        ReportFailure("building scene '" + active_ + "'", std::current_exception());
    }
}

}  // namespace engine
