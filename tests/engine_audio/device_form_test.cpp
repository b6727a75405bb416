/*
 * Checks two stages between a synthesized sound and the device: the conversion of float samples to
 * the 16-bit ones a clip keeps, and a backend that takes calls while the real device is still
 * opening. That backend is given a factory for the device, remembers clips, voices and volume
 * until the factory returns, then replays what still matters and passes later calls straight on.
 * If the factory throws, no device appears and one warning is logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Found from the path of this source file, so the sound test needs the source tree when it runs.
const fs::path kShippedSounds = fs::path(__FILE__).parent_path() / ".." / ".." / "content" / "sounds";

// Clips keep 16-bit samples, which is what the device played before from float ones: every
// sample of a shipped sound stays within one step of the 16-bit value of its float original.
TEST(SixteenBitClips, HoldTheSynthesizedSoundWithinOneStep) {
    for (const char* name : {"click", "music_menu"}) {
        SCOPED_TRACE(name);
        std::ifstream in(kShippedSounds / (std::string(name) + ".json"));
        SynthesizedSound sound = SynthesizeSound(nlohmann::json::parse(in));
        AudioClip clip(name, sound.sampleRate, sound.samples, sound.loops);
        ASSERT_EQ(clip.pcm().size(), sound.samples.size());
        int worst = 0;
        for (std::size_t i = 0; i < sound.samples.size(); ++i) {
            const float s = std::clamp(sound.samples[i], -1.0f, 1.0f);
            // The device's old conversion truncated toward zero.
            const int truncated = static_cast<int>(s * 32767.0f);
            // One step of difference is allowed for rounding: 0.1 gives 3276.7, which truncates to
            // 3276, while rounding to nearest gives 3277.
            worst = std::max(worst, std::abs(clip.pcm()[i] - truncated));
        }
        EXPECT_LE(worst, 1);
        EXPECT_NEAR(clip.samples()[sound.samples.size() / 2], sound.samples[sound.samples.size() / 2], 1.0 / 32767);
    }
    const auto extremes = AudioClip("x", 8000, std::vector<float>{2.0f, -2.0f, 0.0f}).pcm();
    EXPECT_EQ(extremes, (std::vector<std::int16_t>{32767, -32767, 0})) << "clamped to full scale";
}

struct Gate {
    std::promise<void> open;
    // Has to be declared after the promise, because members are initialised in order of
    // declaration and this one reads it.
    std::shared_future<void> opened = open.get_future().share();
    RecordingAudioBackend* device = nullptr;
};

// Sounds played before the device is open are kept and handed to it when it is: clips loaded,
// looped and still-sounding voices started, the master volume set; what stopped or ended by then
// never plays.
TEST(DeferredAudioBackend, TakesUpWhatPlayedBeforeTheDeviceOpened) {
    Log log;
    Gate gate;
    DeferredAudioBackend backend(
        [&gate] {
            // Blocks until the test opens the gate, so the factory can't run on the test's own
            // thread. The gate is captured by reference and is declared before the backend, so it
            // outlives it.
            gate.opened.wait();
            auto device = std::make_unique<RecordingAudioBackend>();
            gate.device = device.get();
            return device;
        },
        log);
    AudioClip music("music", 8000, std::vector<float>(8000, 0.1f), true);
    AudioClip long_("long", 8000, std::vector<float>(8000 * 30, 0.1f));
    // One sample at 8000 Hz lasts 0.125 ms, well under the sleep below, while the long clip's 30 s
    // are far from over when the device opens.
    AudioClip blip("blip", 8000, std::vector<float>(1, 0.1f));
    ClipHandle m = backend.LoadClip(music), l = backend.LoadClip(long_), b = backend.LoadClip(blip);
    backend.SetMasterVolume(0.5f);
    backend.StartVoice(1, m, 0.25f, true);
    backend.StartVoice(2, l, 1.0f, false);
    backend.StartVoice(3, b, 1.0f, false);
    backend.StartVoice(4, l, 0.75f, false);
    backend.StopVoice(4);
    backend.Update();
    EXPECT_EQ(backend.device(), nullptr) << "still opening";

    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the blip is over
    gate.open.set_value();
    backend.WaitUntilOpen();
    ASSERT_NE(backend.device(), nullptr);
    EXPECT_EQ(gate.device->calls, (std::vector<std::string>{"master 0.5", "load music", "load long", "load blip",
                                                             "play music vol 0.25 loop", "play long vol 1"}));

    gate.device->Clear();
    // Handles and voice ids from before the opening still work: the blip's clip can be played and
    // unloaded, and voice 1 can be stopped.
    backend.StartVoice(5, b, 1.0f, false);
    backend.StopVoice(1);
    backend.UnloadClip(b);
    EXPECT_EQ(gate.device->calls, (std::vector<std::string>{"play blip vol 1", "stop music", "unload blip"}));
}

TEST(DeferredAudioBackend, ADeviceThatFailsToOpenLeavesTheGameSilentWithOneWarning) {
    Log log;
    // Capturing starts here, before the backend exists, so a factory that fails at once is still
    // recorded.
    const CaptureLogSink& lines = log.Captured();
    DeferredAudioBackend backend([]() -> std::unique_ptr<AudioBackend> { throw std::runtime_error("no device here"); }, log);
    AudioClip click("click", 8000, std::vector<float>(800, 0.1f));
    ClipHandle c = backend.LoadClip(click);
    backend.StartVoice(1, c, 1.0f, false);
    backend.WaitUntilOpen();
    // Loading and starting after the failure must be harmless too, and must not add a second
    // warning.
    backend.StartVoice(2, backend.LoadClip(click), 1.0f, false);
    backend.Update();
    EXPECT_EQ(backend.device(), nullptr);
    EXPECT_EQ(lines.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(lines.Contains(LogLevel::Warning, "no device here"));
}

}  // namespace
}  // namespace engine
