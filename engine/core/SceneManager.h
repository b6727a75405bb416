#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Scenes by name and build index (the order of registration), each built by a function.
// A load request takes effect at the end of the current frame: the steps after the request in
// the same handler still run, before the new scene exists. Objects marked persistent survive.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    // Returns the scene's build index.
    int Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return IndexOf(name) >= 0; }
    int IndexOf(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string& NameOf(int index) const { return scenes_.at(index).name; }

    // An unknown name or index is logged as an error and nothing changes. The last request of
    // a frame wins.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);

    // The scene built last; empty before the first load.
    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const { return IndexOf(active_); }
    bool loadPending() const { return pending_.has_value(); }
    const std::string& pendingSceneName() const;

    // World side: builds a pending scene, after the non-persistent objects are destroyed.
    void ApplyPending();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    World& world_;
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    std::string active_;
};

}  // namespace engine
