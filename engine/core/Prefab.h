#pragma once

#include <functional>
#include <utility>

#include "engine/core/World.h"

namespace engine {

// A template: a builder that makes a fresh object tree under a parent and returns its root
// component. Instantiating runs the builder inside a build scope, so every new component has had
// Awake and OnEnable (if active) by the time Instantiate returns. An empty prefab is "absent".
template <typename T>
class Prefab {
public:
    using Builder = std::function<T*(World& world, GameObject* parent)>;

    Prefab() = default;
    Prefab(Builder builder) : builder_(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(builder_); }

    T* Instantiate(World& world, GameObject* parent = nullptr) const {
        if (!builder_) return nullptr;
        T* root = nullptr;
        {
            World::BuildScope scope(world);
            root = builder_(world, parent);
        }
        return root && root->IsAlive() ? root : nullptr;
    }
    T* Instantiate(GameObject* parent) const { return Instantiate(parent->world(), parent); }

private:
    Builder builder_;
};

}  // namespace engine
