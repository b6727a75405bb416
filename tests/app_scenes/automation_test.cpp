// The automation driver's answers to what it must refuse, and to failures it must not hide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/automation/AutomationDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A world with a UI system and a known screen size, and one driver that the tests talk to in JSON
// lines. Drive must come before Send, because the driver does not exist until then. Members are
// destroyed in reverse order, so the driver goes before the world it works on, and the world
// before the folder with its preference file.
class Automation : public ::testing::Test {
protected:
    Automation() {
        engine::UISystem::Install(world);
        world.screen().SetSize(1280, 720);
    }
    // A driver over a file-backed store at `prefsFile` (in the test's folder by default).
    app::AutomationDriver& Drive(fs::path prefsFile = {}) {
        if (prefsFile.empty()) prefsFile = folder.path() / "prefs.json";
        auto store = std::make_unique<engine::FilePreferenceStore>(prefsFile, world.log());
        // The store is about to be moved into the world, so its address is taken first; it stays
        // usable as long as the world keeps this store.
        prefs = store.get();
        world.SetPrefs(std::move(store));
        app::AutomationDriver::Hooks hooks;
        // The hook records the path and draws nothing, so a test can tell whether a screenshot
        // command got this far.
        hooks.screenshot = [this](const std::string& path) {
            shots.push_back(path);
            return std::string();
        };
        driver = std::make_unique<app::AutomationDriver>(world, std::move(hooks));
        return *driver;
    }
    // An answer that is not valid JSON makes parse throw, which fails the test.
    json Send(const std::string& line) { return json::parse(driver->Handle(line)); }

    testsupport::TempFolder folder;
    engine::World world;
    engine::FilePreferenceStore* prefs = nullptr;
    std::unique_ptr<app::AutomationDriver> driver;
    std::vector<std::string> shots;
};

TEST_F(Automation, OutOfRangeWrongTypeAndNulArgumentsAreRefusedAndChangeNothing) {
    Drive();
    // Saved as 0 because two of the cases below try to set it to 1 along with a bad "save": the
    // refusal must reach neither the store nor the file.
    ASSERT_TRUE(Send(R"({"cmd":"prefs","set":{"Muted":0},"save":true})")["ok"]);
    const std::string shot = (folder.path() / "shot").string();
    struct Case {
        std::string line, error;
    };
    const Case cases[] = {
        {R"({"cmd":"step","frames":1e300})", R"("frames" must be a whole number from 0 to 216000)"},
        {R"({"cmd":"step","frames":4294967296})", R"("frames" must be a whole number)"},
        {R"({"cmd":"step","frames":18446744073709551615})", R"("frames" must be a whole number)"},
        {R"({"cmd":"step","frames":-1})", R"("frames" must be a whole number)"},
        {R"({"cmd":"step","frames":2.5})", R"("frames" must be a whole number)"},
        {R"({"cmd":"step","frames":"10"})", R"("frames" must be a whole number)"},
        {R"({"cmd":"step","seconds":1e300})", R"("seconds" must be a number from 0 to 3600)"},
        {R"({"cmd":"step","seconds":-0.5})", R"("seconds" must be a number)"},
        {R"({"cmd":"step","seconds":true})", R"("seconds" must be a number)"},
        {R"({"cmd":"resize","width":1e300,"height":720})", R"("width" must be a whole number from 64 to 8192)"},
        {R"({"cmd":"resize","width":4294968576,"height":720})", R"("width" must be a whole number)"},
        {R"({"cmd":"resize","width":1280.5,"height":720})", R"("width" must be a whole number)"},
        {R"({"cmd":"resize","width":1280,"height":8193})", R"("height" must be a whole number from 64 to 8192)"},
        {R"({"cmd":"resize","width":1280})", R"("height" is needed)"},
        {R"({"cmd":"tap","x":1e300,"y":10})", R"("x" must be a number from -16384 to 16384)"},
        {R"({"cmd":"tap","x":10,"y":-1e39})", R"("y" must be a number)"},
        {R"({"cmd":"tap","path":"Canvas\u0000/Button"})", R"("path" must not hold a NUL character)"},
        {R"({"cmd":"tap","path":5})", R"("path" must be a text)"},
        {R"({"cmd":"key","key":"1\u0000"})", R"("key" must not hold a NUL character)"},
        {R"({"cmd":"scene","load":"Title Scene\u0000"})", R"("load" must not hold a NUL character)"},
        {R"({"cmd":"tree","under":3})", R"("under" must be a text)"},
        {R"({"cmd":"log","all":"yes"})", R"("all" must be true or false)"},
        {R"({"cmd":"screenshot","path":")" + shot + R"(\u0000.png"})", R"("path" must not hold a NUL character)"},
        {R"({"cmd":"prefs","set":{"Big":4294967296}})", R"("Big" must be a text or a whole number from -2147483648 to 2147483647)"},
        {R"({"cmd":"prefs","set":{"Low":-2147483649}})", R"("Low" must be a text or a whole number)"},
        {R"({"cmd":"prefs","set":{"Half":1.5}})", R"("Half" must be a text or a whole number)"},
        {R"({"cmd":"prefs","set":{"Muted":1},"save":"yes"})", R"("save" must be true or false)"},
        {R"({"cmd":"prefs","set":{"Muted":1},"save":1})", R"("save" must be true or false)"},
        {R"({"cmd":"prefs","set":[1]})", R"("set" is an object)"},
    };
    const json values = Send(R"({"cmd":"prefs"})")["values"];
    // Stepping zero frames reads the clock without moving it, so the loop can use the same command
    // to compare times.
    const double time = Send(R"({"cmd":"step","frames":0})")["time"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        json answer = Send(c.line);
        EXPECT_EQ(answer["ok"], false);
        // The expected text is looked for inside the error, so a case may give just the start of a
        // message.
        EXPECT_NE(answer.value("error", std::string()).find(c.error), std::string::npos) << answer.dump();
        EXPECT_EQ(Send(R"({"cmd":"prefs"})")["values"], values);
        EXPECT_EQ(Send(R"({"cmd":"step","frames":0})")["time"], time) << "no frame ran";
        EXPECT_EQ(world.screen().width(), 1280);
        EXPECT_EQ(world.screen().height(), 720);
    }
    EXPECT_TRUE(shots.empty());
    // `shot` has no extension: it is the name that "shot", NUL, ".png" would shrink to if a C
    // string call cut it at the NUL.
    EXPECT_FALSE(fs::exists(shot));
    // A second store reads the file itself, not the values in memory. The default of 5 tells a
    // missing key from the stored 0.
    EXPECT_EQ(engine::FilePreferenceStore(prefs->file(), world.log()).GetInt("Muted", 5), 0) << "the file kept its value";

    // The edges of every range are still accepted.
    for (const char* line : {R"({"cmd":"step","frames":0})", R"({"cmd":"step","frames":3})", R"({"cmd":"step","seconds":0})",
                             R"({"cmd":"resize","width":64,"height":8192})", R"({"cmd":"tap","x":-16384,"y":16384})",
                             R"({"cmd":"prefs","set":{"Max":2147483647,"Min":-2147483648},"save":false})"}) {
        json answer = Send(line);
        // The tap may hit nothing in this world. An error that begins with "nothing to tap" still
        // shows that its coordinates passed the range check.
        EXPECT_TRUE(answer["ok"] == true || answer.value("error", std::string()).rfind("nothing to tap", 0) == 0)
            << line << " -> " << answer.dump();
    }
    EXPECT_NEAR(Send(R"({"cmd":"step","frames":0})")["time"].get<double>(), time + 4.0 / 60.0, 1e-4)
        << "three frames stepped and one for the resize";
    EXPECT_EQ(prefs->GetInt("Max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would not be
    // an int literal.
    EXPECT_EQ(prefs->GetInt("Min"), -2147483647 - 1);
}

TEST_F(Automation, AFailedSaveIsAnErrorTakesBackItsSetAndTheQuitAnswerSaysSo) {
    // A directory where the file goes, and a full one where it would be moved aside.
    fs::path file = folder.path() / "prefs.json";
    fs::create_directories(file);
    // The += adds to the name without a separator, giving a sibling folder "prefs.json.corrupt"
    // with "full" inside. A folder that is not empty cannot be replaced by a rename.
    fs::create_directories(fs::path(file) += ".corrupt/full");
    Drive(file);
    json answer = Send(R"({"cmd":"prefs","set":{"Muted":1},"save":true})");
    EXPECT_EQ(answer["ok"], false);
    const std::string error = answer.value("error", std::string());
    EXPECT_NE(error.find("the preferences could not be saved"), std::string::npos) << error;
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    // The value must leave memory too, or the driver would report a setting that the file never
    // received.
    EXPECT_EQ(Send(R"({"cmd":"prefs"})")["values"], json::object());

    answer = Send(R"({"cmd":"quit"})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["saved"], false);
    EXPECT_NE(answer.value("error", std::string()).find("Is a directory"), std::string::npos) << answer.dump();
    // The failed save is reported, but it does not hold up the quit.
    EXPECT_TRUE(driver->quit());
}

TEST_F(Automation, QuitAnswersWithTheFinalSave) {
    Drive();
    ASSERT_TRUE(Send(R"({"cmd":"prefs","set":{"Muted":0}})")["ok"]);
    json answer = Send(R"({"cmd":"quit"})");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["saved"], true);
    // The set did not ask for a save, so the 0 found in the file shows the one made on quitting; a
    // missing key would read as 1.
    EXPECT_EQ(engine::FilePreferenceStore(prefs->file(), world.log()).GetInt("Muted", 1), 0);

    // The app's own ending, when it gives one, is what the answer reports.
    int ended = 0;
    app::AutomationDriver::Hooks hooks;
    hooks.quit = [&] {
        ++ended;
        return std::string("disk full");
    };
    // A second driver on the same world, this time with a quit hook. The text the hook returns
    // must appear as the reason in the answer, and `ended` shows that it ran once.
    app::AutomationDriver ending(world, std::move(hooks));
    answer = json::parse(ending.Handle(R"({"cmd":"quit"})"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(answer["saved"], false);
    EXPECT_EQ(answer["error"], "quitting, but the preferences could not be saved: disk full");
}

TEST_F(Automation, TheLogKeepsStartUpLinesAndOnlyTheLatestFewThousand) {
    // Attached before anything is logged, as the app does before start-up.
    auto log = app::AutomationDriver::MakeLog();
    world.log().AddSink(log);
    world.log().Error("start-up went wrong");
    // The driver is given a log that already holds a line, and must still report it.
    app::AutomationDriver early(world, {}, log);
    json answer = json::parse(early.Handle(R"({"cmd":"log","all":true})"));
    ASSERT_EQ(answer["lines"].size(), 1u);
    EXPECT_EQ(answer["lines"][0]["text"], "start-up went wrong");
    EXPECT_EQ(answer["lines"][0]["level"], "error");

    const std::size_t kept = app::AutomationDriver::keptLogLines;
    for (std::size_t i = 0; i < kept + 100; ++i) world.log().Info("line " + std::to_string(i));
    answer = json::parse(early.Handle(R"({"cmd":"log"})"));
    ASSERT_EQ(answer["lines"].size(), kept);
    EXPECT_EQ(answer["dropped"], 100);
    EXPECT_EQ(answer["lines"][0]["text"], "line 100");
    EXPECT_EQ(answer["lines"][kept - 1]["text"], "line " + std::to_string(kept + 99));

    world.log().Warning("one more");
    answer = json::parse(early.Handle(R"({"cmd":"log"})"));
    // Without "all" the answer holds just what was logged since the last one, and nothing was lost
    // in between.
    ASSERT_EQ(answer["lines"].size(), 1u);
    EXPECT_FALSE(answer.contains("dropped"));
    answer = json::parse(early.Handle(R"({"cmd":"log","all":true})"));
    EXPECT_EQ(answer["lines"].size(), kept);
    EXPECT_EQ(answer["dropped"], 102);
}

}  // namespace
