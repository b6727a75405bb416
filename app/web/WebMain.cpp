// The page's entry point: the game in the browser's canvas, running until the page closes.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Launch.h"
#include "app/automation/AutomationDriver.h"
#include "backends/web/WebAudioBackend.h"
#include "backends/web/WebFrontEnd.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/World.h"

// clang-format off
// "?scene=Gallery" in the page's address opens that scene, as --scene does on the desktop.
EM_JS(char*, fs_web_query_scene, (), {
    const scene = new URLSearchParams(window.location.search).get("scene") || "";
    const size = lengthBytesUTF8(scene) + 1;
    const out = _malloc(size);
    stringToUTF8(scene, out, size);
    return out;
});
// Marks on the page's performance timeline, for the start-up benchmark.
EM_JS(void, fs_web_mark, (const char* name), { performance.mark(UTF8ToString(name)); });
// clang-format on

namespace {
// The page lives as long as the tab does: these are never destroyed.
engine::World* world = nullptr;
backends::WebFrontEnd* frontEnd = nullptr;
app::AutomationDriver* inspector = nullptr;
std::string lastAnswer;
}  // namespace

// The automation protocol's read-only commands, for tests and for looking into a running page
// from the browser's console: Module.ccall('fs_web_inspect', 'string', ['string'], ['{"cmd":"tree"}']).
// Commands that run frames or change anything are refused: the display drives the frames here.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fs_web_inspect(const char* line) {
    const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
    const std::string cmd = command.is_object() && command.contains("cmd") && command["cmd"].is_string()
                                ? command["cmd"].get<std::string>()
                                : std::string();
    const bool readOnly = cmd == "tree" || cmd == "log" || (cmd == "scene" && !command.contains("load")) ||
                          (cmd == "prefs" && !command.contains("set") && !command.contains("save"));
    if (!inspector || !readOnly)
        lastAnswer = nlohmann::json{{"ok", false}, {"error", "only tree, log, scene and prefs (to read) are answered here"}}.dump();
    else
        lastAnswer = inspector->Handle(line);
    return lastAnswer.c_str();
}

int main() {
    fs_web_mark("fs-main");
    app::Options options;
    options.profile = "/data";
    char* scene = fs_web_query_scene();
    options.scene = scene;
    std::free(scene);
    // No worker threads here: what is not baked is synthesized between frames.
    engine::SpreadSynthesisOverFrames(true);
    world = new engine::World();
    auto log = app::AutomationDriver::MakeLog();
    world->log().AddSink(log);
    app::ConfigureWorld(*world, options);
    fs_web_mark("fs-configured");
    frontEnd = new backends::WebFrontEnd(*world);
    engine::AudioSystem::Install(*world, std::make_unique<backends::WebAudioBackend>());
    auto first = app::FirstSceneFor(*world, options);
    if (!first) return 2;
    world->LoadSceneNow(*first);
    app::AfterFirstScene(*world, options);
    fs_web_mark("fs-first-scene");
    inspector = new app::AutomationDriver(*world, {}, log);
    frontEnd->Run();
    return 0;
}
