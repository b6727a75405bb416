#include "app/Launch.h"

#include <cstdio>

#include "app/App.h"
#include "engine/core/World.h"

namespace app {

std::optional<std::string> FirstSceneFor(engine::World& world, const Options& options) {
    std::string first = options.scene.empty() ? FirstScene() : options.scene;
    if (!world.scenes().Has(first)) {
        std::fprintf(stderr, "factsprint: there is no scene called \"%s\" (--list-scenes shows them)\n", first.c_str());
        return std::nullopt;
    }
    return first;
}

void AfterFirstScene(engine::World&, const Options&) {}

}  // namespace app
