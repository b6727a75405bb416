#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using std::chrono::microseconds;

const fs::path kShippedSounds = fs::path(__FILE__).parent_path() / ".." / ".." / "content" / "sounds";

json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Every shipped sound made in the smallest shares (a note each) equals the one made in one go,
// sample for sample: what the browser plays is what the desktop plays.
TEST(SpreadSynthesis, MakesTheSameSamplesInSharesAsInOneGo) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kShippedSounds)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const json description = Read(entry.path());
        const SynthesizedSound whole = SynthesizeSound(description);
        SoundSynthesis spread(description);
        EXPECT_EQ(spread.sampleCount(), whole.samples.size()) << entry.path();
        int shares = 1;
        while (!spread.Advance(microseconds(0))) ASSERT_LT(++shares, 100000) << entry.path();
        const SynthesizedSound parts = spread.Take();
        EXPECT_GT(shares, 1) << entry.path() << ": made in one share, so nothing was divided";
        EXPECT_EQ(parts.sampleRate, whole.sampleRate) << entry.path();
        EXPECT_EQ(parts.loops, whole.loops) << entry.path();
        EXPECT_TRUE(parts.samples == whole.samples) << entry.path();
    }
    EXPECT_GT(files, 5);
}

// The browser's way of loading: clips come back pending at once, with their length known, and
// are completed between frames, or on the spot when something needs their samples first.
class SpreadLoading : public ::testing::Test {
protected:
    SpreadLoading() {
        SpreadSynthesisOverFrames(true);
        log.Captured();  // the capture starts with its first use
    }
    ~SpreadLoading() override {
        SpreadSynthesisOverFrames(false);
        for (int i = 0; i < 100000 && !SynthesizeWaitingSounds(std::chrono::seconds(1)); ++i) {
        }
    }

    // At most `frames` calls with a small budget; true once nothing waits.
    static bool Frames(int frames) {
        for (int i = 0; i < frames; ++i)
            if (SynthesizeWaitingSounds(microseconds(200))) return true;
        return false;
    }

    testsupport::TempFolder folder;
    Log log;
};

const char* kBeep = R"({"volume": 0.5, "wave": "sine", "notes": [{"pitch": 440, "start": 0, "duration": 0.05}]})";
const char* kTune = R"({"volume": 0.5, "wave": "square", "lowpass": 2000, "sequence": "C4 E4 G4 C5 G4 E4 C4 r"})";
// Only the mix shows it is too loud, once synthesized.
const char* kLoud = R"({"layers": [{"wave": "sine", "notes": [{"pitch": 440, "duration": 0.05}]},
                                   {"wave": "sine", "notes": [{"pitch": 440, "duration": 0.05}]}]})";

TEST_F(SpreadLoading, HandsOutPendingClipsThatAreCompletedBetweenFrames) {
    Write(folder.path() / "beep.json", kBeep);
    Write(folder.path() / "loud.json", kLoud);
    Write(folder.path() / "tune.json", kTune);
    Write(folder.path() / "broken.json", "{");
    auto clips = LoadSounds(folder.path(), log);
    // A file that does not parse is reported at once, as ever.
    ASSERT_EQ(log.Captured().entries.size(), 1u);
    EXPECT_NE(log.Captured().entries[0].text.find("broken.json"), std::string::npos);
    ASSERT_EQ(clips.size(), 3u);
    for (const char* name : {"beep", "tune"}) {
        const SynthesizedSound real = SynthesizeSound(json::parse(std::string(name) == "beep" ? kBeep : kTune));
        const AudioClip& clip = *clips[name];
        EXPECT_TRUE(clip.pending()) << name;
        EXPECT_EQ(clip.sampleRate(), real.sampleRate) << name;
        EXPECT_EQ(clip.sampleCount(), real.samples.size()) << name;
    }

    ASSERT_TRUE(Frames(10000));
    for (const char* name : {"beep", "tune"}) {
        const SynthesizedSound real = SynthesizeSound(json::parse(std::string(name) == "beep" ? kBeep : kTune));
        const AudioClip& clip = *clips[name];
        EXPECT_FALSE(clip.pending()) << name;
        EXPECT_EQ(clip.pcm(), AudioClip("x", real.sampleRate, real.samples).pcm()) << name;
    }
    // The loud one is left empty, and said so when its synthesis found it out.
    EXPECT_FALSE(clips["loud"]->pending());
    EXPECT_EQ(clips["loud"]->sampleCount(), 0u);
    ASSERT_EQ(log.Captured().entries.size(), 2u);
    EXPECT_NE(log.Captured().entries[1].text.find("loud.json"), std::string::npos);
    EXPECT_NE(log.Captured().entries[1].text.find("full scale"), std::string::npos);
}

TEST_F(SpreadLoading, MakesAClipAtOnceWhenItsSamplesAreWantedBeforeItsTurn) {
    Write(folder.path() / "a_tune.json", kTune);
    Write(folder.path() / "b_beep.json", kBeep);
    Write(folder.path() / "c_gone.json", kBeep);
    auto clips = LoadSounds(folder.path(), log);
    clips.erase("c_gone");  // unloaded before its turn: its work is dropped
    const AudioClip& beep = *clips["b_beep"];
    ASSERT_TRUE(beep.pending());
    EXPECT_EQ(beep.pcm(), AudioClip("x", 44100, SynthesizeSound(json::parse(kBeep)).samples).pcm());
    EXPECT_FALSE(beep.pending());
    ASSERT_EQ(log.Captured().entries.size(), 1u);
    EXPECT_EQ(log.Captured().entries[0].level, LogLevel::Info);
    EXPECT_NE(log.Captured().entries[0].text.find("b_beep.json"), std::string::npos);

    EXPECT_TRUE(clips["a_tune"]->pending());
    ASSERT_TRUE(Frames(10000));
    EXPECT_FALSE(clips["a_tune"]->pending());
    EXPECT_GT(clips["a_tune"]->pcm().size(), 0u);
    EXPECT_EQ(log.Captured().entries.size(), 1u);
}

}  // namespace
}  // namespace engine
