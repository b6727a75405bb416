// The automation protocol's type command on the gallery's text fields, through the driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/automation/AutomationDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the driver against the gallery scene in a world set up by the app's own configuration,
// headless, with silent audio and a profile folder named after the process.
class AutomationType : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fs-automation-type-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        options.headless = true;
        options.profile = dir.string();
        app::ConfigureWorld(world, options);
        engine::AudioSystem::Install(world, std::make_unique<engine::SilentAudioBackend>());
        world.LoadSceneNow("Gallery");
        driver = std::make_unique<app::AutomationDriver>(world, app::AutomationDriver::Hooks{});
        Send(R"({"cmd":"step","frames":2})");
    }
    void TearDown() override {
        // The driver was built on the world, so it goes first. The world is shut down before its
        // profile folder is deleted.
        driver.reset();
        world.Shutdown();
        fs::remove_all(dir);
    }
    // Commands are built as JSON values, so dump escapes the line break in a typed text.
    json Send(const json& command) { return json::parse(driver->Handle(command.dump())); }

    fs::path dir;
    app::Options options;
    engine::World world;
    std::unique_ptr<app::AutomationDriver> driver;
};

TEST_F(AutomationType, TypesIntoTheFocusedFieldAsAKeyboardWould) {
    const std::string name = "Canvas/Page/Fields/Body/Name", note = "Canvas/Page/Fields/Body/Note";
    // Sent before any tap, while no field can take the text; the error has to mention the focus.
    json a = Send({{"cmd", "type"}, {"text", "lost"}});
    EXPECT_FALSE(a["ok"]) << "nothing has the focus";
    EXPECT_NE(a["error"].get<std::string>().find("focus"), std::string::npos);

    ASSERT_TRUE(Send({{"cmd", "tap"}, {"path", name}})["ok"]);
    // The four accented letters take two bytes each in UTF-8, so the value also shows that they
    // arrive whole while the line break goes.
    a = Send({{"cmd", "type"}, {"text", "Łódź\nö"}});
    EXPECT_TRUE(a["ok"]);
    EXPECT_EQ(a["field"], name);
    EXPECT_EQ(a["value"], "Łódźö") << "a single-line field drops the line break";
    EXPECT_FALSE(Send({{"cmd", "type"}})["ok"]) << "type needs a text";
    EXPECT_FALSE(Send({{"cmd", "type"}, {"text", 7}})["ok"]);

    ASSERT_TRUE(Send({{"cmd", "key"}, {"key", "Tab"}})["ok"]);
    ASSERT_TRUE(Send({{"cmd", "key"}, {"key", "Enter"}})["ok"]);
    a = Send({{"cmd", "type"}, {"text", "PS"}});
    EXPECT_EQ(a["field"], note) << "Tab moved the focus on";
    // Here Enter is kept as a line break, unlike in the field before. Just the end is compared, so
    // text already in the note does not matter.
    EXPECT_TRUE(a["value"].get<std::string>().ends_with("\nPS")) << a["value"];
}

}  // namespace
