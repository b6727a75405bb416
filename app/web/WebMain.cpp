// The page's entry point: the game in the browser's canvas, running until the page closes.
#include <emscripten.h>

#include <charconv>
#include <cstdint>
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
// The page's address takes some of the desktop's options: "?scene=Gallery" opens that scene
// (--scene); "?sheet=TT-02" goes straight into that sheet's round (--sheet) and "?seed=7" makes
// the random draws repeatable (--seed), so a page can be set up as a desktop run is.
EM_JS(char*, fs_web_query, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// A query value only a page served from this machine takes, null otherwise or when absent:
// "?feedback=http://127.0.0.1:PORT" sends feedback there, as --feedback-url does on the desktop,
// so a link cannot send a family's feedback to whoever wrote the link; "?automation=1" hands the
// page's frames to fs_web_automation, so a link cannot freeze a child's game.
EM_JS(char*, fs_web_query_local, (const char* name), {
    const host = window.location.hostname;
    const parts = host.split(".");
    const loopback4 = parts.length === 4 && parts[0] === "127" && parts.every(function (p) { return /^[0-9]+$/.test(p); });
    const local = host === "localhost" || host === "[::1]" || loopback4;
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (!local || value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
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
// Set by "?automation=1": no frame loop, the frames run only as fs_web_automation steps them.
bool automated = false;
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

// The whole automation protocol on a page opened with "?automation=1" (see docs/automation.md),
// stepping game time at the protocol's fixed frame length and drawing every frame, so a round
// in the browser runs frame for frame as on the desktop:
// Module.ccall('fs_web_automation', 'string', ['string'], ['{"cmd":"step","frames":30}']).
extern "C" EMSCRIPTEN_KEEPALIVE const char* fs_web_automation(const char* line) {
    const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
    // The screen follows the canvas at every frame: a size set here would not hold.
    const bool resize = command.is_object() && command.contains("cmd") && command["cmd"] == "resize";
    if (!inspector || !automated)
        lastAnswer = nlohmann::json{{"ok", false}, {"error", "this page was not opened with ?automation=1 from this machine"}}.dump();
    else if (resize)
        lastAnswer = nlohmann::json{{"ok", false}, {"error", "the page's size follows its canvas; size the browser's window"}}.dump();
    else
        lastAnswer = inspector->Handle(line);
    return lastAnswer.c_str();
}

int main() {
    fs_web_mark("fs-main");
    app::Options options;
    options.profile = "/data";
    auto query = [](const char* name) {
        char* value = fs_web_query(name);
        std::string text = value;
        std::free(value);
        return text;
    };
    options.scene = query("scene");
    options.sheet = query("sheet");
    const std::string seed = query("seed");
    std::uint32_t seedValue = 0;
    const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), seedValue);
    if (!seed.empty() && ec == std::errc() && end == seed.data() + seed.size()) options.seed = seedValue;
    if (char* feedback = fs_web_query_local("feedback")) {
        options.feedbackUrl = feedback;
        std::free(feedback);
    }
    if (char* automation = fs_web_query_local("automation")) {
        automated = std::string(automation) == "1";
        std::free(automation);
    }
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
    app::AutomationDriver::Hooks hooks;
    if (automated) hooks.frame = [](float seconds) { frontEnd->FixedFrame(seconds); };
    inspector = new app::AutomationDriver(*world, std::move(hooks), log);
    // A stepped page runs no frame of its own, as the desktop's automation runs none unasked.
    if (!automated) frontEnd->Run();
    return 0;
}
