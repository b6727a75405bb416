// The page's entry point: the game in the browser's canvas, running until the page closes.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "app/App.h"
#include "app/Launch.h"
#include "backends/web/WebAudioBackend.h"
#include "backends/web/WebFrontEnd.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace {
// The page lives as long as the tab does: these are never destroyed.
engine::World* world = nullptr;
backends::WebFrontEnd* frontEnd = nullptr;
}  // namespace

int main() {
    app::Options options;
    options.profile = "/data";
    world = new engine::World();
    app::ConfigureWorld(*world, options);
    frontEnd = new backends::WebFrontEnd(*world);
    engine::AudioSystem::Install(*world, std::make_unique<backends::WebAudioBackend>());
    auto first = app::FirstSceneFor(*world, options);
    if (!first) return 2;
    world->LoadSceneNow(*first);
    app::AfterFirstScene(*world, options);
    frontEnd->Run();
    return 0;
}
