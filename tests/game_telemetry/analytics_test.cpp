/*
 * Reports the same two choices through Analytics in an ordinary and then a development run, and
 * compares what was logged with what was recorded. The world gets a file-backed client as its
 * service, the Boot scene adds the Analytics component, and the choices are made once Start is
 * active. Log text comes from the world's captured entries, records from the client's file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/AnalyticsClient.h"
#include "game/telemetry/Analytics.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// A file that can't be opened gives an empty list, so a run that wrote no file counts as zero
// records.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A development run (--dev) tells every choice in the log and records none, though collection
// is on; an ordinary run records each one.
TEST(Analytics, ADevelopmentRunLogsEveryChoiceAndRecordsNone) {
    const fs::path root = fs::temp_directory_path() / ("factsprint_analytics_" + std::to_string(::getpid()));
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development run" : "ordinary run");
        const fs::path folder = root / (development ? "dev" : "plain");
        // A failed ASSERT skips the removal at the end, and process ids get reused, so old events
        // could otherwise upset the count.
        fs::remove_all(folder);
        engine::World world;
        world.appInfo().developmentBuild = development;
        const engine::CaptureLogSink& log = world.log().Captured();
        auto local = std::make_unique<engine::LocalAnalyticsClient>(folder, world.mainThread());
        engine::LocalAnalyticsClient* client = local.get();
        world.SetService<engine::AnalyticsClient>(std::move(local));
        world.scenes().Register("Boot", [](engine::World& w) { w.CreateObject("Analytics")->AddComponent<Analytics>(); });
        world.scenes().Register("Start", [](engine::World&) {});
        world.LoadSceneNow("Boot");
        // Nothing here asks for Start: the booted scene has to move on by itself, within ten
        // frames.
        for (int frame = 0; frame < 10 && world.scenes().activeSceneName() != "Start"; ++frame) world.Step(kFrame);
        ASSERT_EQ(world.scenes().activeSceneName(), "Start");
        ASSERT_TRUE(client->collecting());

        Analytics::Instance()->LogAppModeSelected(AppMode::PlayByLevel);
        Analytics::Instance()->LogSubGameSelected("TT-07", "7 times table");

        std::vector<std::string> told;
        for (const auto& e : log.entries)
            if (e.text.find("Event Name: ") != std::string::npos) told.push_back(e.text);
        ASSERT_EQ(told.size(), 2u);
        EXPECT_NE(told[0].find("Event Name: app_mode_selected, Parameter Name: app_mode_name, Parameter Value: PlayByLevel"),
                  std::string::npos)
            << told[0];
        EXPECT_NE(told[1].find("Event Name: sub_game_selected, Parameter Name: sub_game_code_and_name, "
                               "Parameter Value: TT-07---7 times table"),
                  std::string::npos)
            << told[1];
        // rfind from position 0 matches at the start alone, so the mark must lead each line in
        // development and be absent otherwise.
        for (const auto& line : told) EXPECT_EQ(line.rfind("DEBUG: ", 0) == 0, development) << line;

        const std::vector<std::string> recorded = Lines(client->file());
        ASSERT_EQ(recorded.size(), development ? 0u : 2u);
        if (!development) {
            EXPECT_NE(recorded[0].find("\"app_mode_selected\""), std::string::npos) << recorded[0];
            EXPECT_NE(recorded[1].find("\"sub_game_selected\""), std::string::npos) << recorded[1];
        }
    }
    fs::remove_all(root);
}

}  // namespace
