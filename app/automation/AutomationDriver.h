#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
class RecentLogSink;
class GameObject;
}  // namespace engine

namespace app {

// Drives the real game from outside: one JSON command per line in, one JSON answer per line out.
// The protocol is described in docs/automation.md. Frames advance only on "step" (and on the
// single frame that "tap", "key" and "scene" run so their effect is visible in the answer).
class AutomationDriver {
public:
    struct Hooks {
        // Writes the current frame to a PNG; returns an error text, empty on success.
        std::function<std::string(const std::string& path)> screenshot;
        // Runs one frame of the given length (a window polls its events and presents it).
        std::function<void(float seconds)> frame;
        // Resizes the window, if there is one; the screen service is updated either way.
        std::function<void(int width, int height)> resize;
        // Ends the run on "quit": shuts the world down and makes the final save; returns why
        // that save failed, empty when it worked. Without it the driver saves on its own.
        std::function<std::string()> quit;
    };

    // How many of the latest log lines "log" can still answer with.
    static constexpr std::size_t keptLogLines = 4000;
    // A log buffer for the driver, to attach to the world's log before start-up so that
    // start-up lines are in it too.
    static std::shared_ptr<engine::RecentLogSink> MakeLog();

    // `log` is the buffer from MakeLog already attached to the world's log; without it the
    // driver attaches one of its own and sees only what is logged from now on.
    AutomationDriver(engine::World& world, Hooks hooks, std::shared_ptr<engine::RecentLogSink> log = nullptr,
                     float frameSeconds = 1.0f / 60.0f);
    ~AutomationDriver();

    // Handles one line; returns the answer line (without the newline).
    std::string Handle(const std::string& line);
    // Reads commands until "quit" or the end of input.
    void Run(std::istream& in, std::ostream& out);
    bool quit() const { return quit_; }

private:
    nlohmann::json Dispatch(const nlohmann::json& command);
    nlohmann::json Step(const nlohmann::json& command);
    nlohmann::json Tree(const nlohmann::json& command);
    nlohmann::json Tap(const nlohmann::json& command);
    nlohmann::json Key(const nlohmann::json& command);
    nlohmann::json Type(const nlohmann::json& command);
    nlohmann::json Scene(const nlohmann::json& command);
    nlohmann::json Log(const nlohmann::json& command);
    nlohmann::json Prefs(const nlohmann::json& command);
    nlohmann::json Screenshot(const nlohmann::json& command);
    nlohmann::json Resize(const nlohmann::json& command);
    nlohmann::json Quit();
    void RunFrames(int frames);
    nlohmann::json Describe(engine::GameObject& go) const;

    engine::World& world_;
    Hooks hooks_;
    float frameSeconds_;
    std::shared_ptr<engine::RecentLogSink> log_;
    std::size_t logRead_ = 0;
    bool quit_ = false;
};

}  // namespace app
