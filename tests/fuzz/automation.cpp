// The automation protocol on the real game, headless: every line of the input is one command
// through the driver, and every command gets one answer, a JSON object that says whether it
// worked. The world is built once; each input starts again from the first scene with the
// preferences as they were.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/automation/AutomationDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/fuzz/common.h"

namespace {

using nlohmann::json;

// A few commands a run and a few frames each keep an input to milliseconds; the limits of
// "frames" and "seconds" themselves are covered by the driver's tests.
constexpr std::size_t kMaxCommands = 8;
constexpr double kMaxFrames = 30;

struct Game {
    Game() {
        options.headless = true;
        options.profile = (fuzz::Folder() / "profile").string();
        app::ConfigureWorld(world, options);
        world.log().ClearSinks();
        engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
        world.LoadSceneNow(app::FirstScene());
        world.Step(1.0f / 60.0f);
        prefs = world.prefs().values();
    }
    app::Options options;
    engine::World world;
    std::map<std::string, engine::PreferenceStore::Value, std::less<>> prefs;
};

// Whether the driver may be given this line here: not one that ends the world or runs long.
bool Affordable(const std::string& line) {
    json c = json::parse(line, nullptr, false);
    if (!c.is_object()) return true;
    auto cmd = c.find("cmd");
    if (cmd == c.end() || !cmd->is_string()) return true;
    if (*cmd == "quit") return false;
    if (*cmd != "step") return true;
    for (const char* key : {"frames", "seconds"}) {
        auto v = c.find(key);
        if (v != c.end() && v->is_number() && v->get<double>() * (*key == 's' ? 60.0 : 1.0) > kMaxFrames) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game* game = new Game;  // kept for the whole run: building the game per input is too slow
    engine::World& world = game->world;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line) && lines.size() <= kMaxCommands) {
        if (!Affordable(line)) return -1;
        lines.push_back(line);
    }
    if (lines.size() > kMaxCommands) return -1;

    world.prefs().DeleteAll();
    for (const auto& [key, value] : game->prefs) {
        if (auto i = std::get_if<int>(&value)) world.prefs().SetInt(key, *i);
        else world.prefs().SetString(key, std::get<std::string>(value));
    }
    world.screen().SetSize(game->options.width, game->options.height);
    world.SetApplicationPaused(false);
    world.LoadSceneNow(app::FirstScene());
    {
        app::AutomationDriver driver(world, app::AutomationDriver::Hooks{});
        for (const std::string& command : lines) {
            json answer = json::parse(driver.Handle(command), nullptr, false);
            FUZZ_CHECK(answer.is_object());
            FUZZ_CHECK(answer.contains("ok") && answer["ok"].is_boolean());
            if (!answer["ok"]) FUZZ_CHECK(answer.contains("error") && answer["error"].is_string());
            FUZZ_CHECK(!world.quitRequested());
        }
    }
    world.log().ClearSinks();
    return 0;
}
