/*
 * Tests the speech service from the text handed over to the voice playing in the mixer, using a
 * synthesizer and an audio backend that record their calls. Say passes the text to a worker, and
 * finished speech is played as the test steps the world, so the tests alternate between waiting
 * for the worker and running frames. The last test runs espeak-ng itself and measures the samples
 * it returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Speech.h"

namespace engine {
namespace {

class SpeechTest : public ::testing::Test {
protected:
    SpeechTest() {
        log = &world.log().Captured();
        // The raw pointers are taken before the owners are moved away; moving a unique_ptr leaves
        // the object where it is.
        auto backend = std::make_unique<RecordingAudioBackend>();
        recorder = backend.get();
        AudioSystem::Install(world, std::move(backend));
        auto synthesizer = std::make_unique<RecordingSynthesizer>(std::set<std::string>{"en", "de"});
        synth = synthesizer.get();
        speech = &Speech::Install(world, std::move(synthesizer));
        // Drops calls made during set-up, so the tests count only their own.
        recorder->Clear();
    }

    // Frames until the worker and the main thread are both done with the texts (bounded).
    void Settle() {
        // Sleeping gives the worker time and stepping lets the main thread take its results; after
        // 2000 rounds, at least two seconds, it gives up. A failed ASSERT here leaves only this
        // helper, not the test that called it.
        for (int i = 0; i < 2000 && !speech->idle(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step(1.0f / 60.0f);
        }
        ASSERT_TRUE(speech->idle());
        world.Step(1.0f / 60.0f);
    }
    void WaitForTexts(std::size_t count) {
        // Runs no frames while it waits. A text is counted before its synthesis is finished, which
        // lets this return while the synthesizer is held.
        for (int i = 0; i < 2000 && synth->texts().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(synth->texts().size(), count);
    }

    World world;
    CaptureLogSink* log = nullptr;
    RecordingAudioBackend* recorder = nullptr;
    RecordingSynthesizer* synth = nullptr;
    Speech* speech = nullptr;
};

TEST_F(SpeechTest, ATextIsSynthesizedOffTheFrameAndPlayedThroughTheMixer) {
    speech->Say("6 mal 7", "de");
    // Say only hands the text over: nothing plays within the call.
    EXPECT_TRUE(recorder->CallsStartingWith("play").empty());
    Settle();
    EXPECT_EQ(synth->texts(), (std::vector<std::string>{"de: 6 mal 7"}));
    EXPECT_EQ(recorder->CallsStartingWith("play"), (std::vector<std::string>{"play speech vol 1"}));
    ASSERT_NE(speech->lastClip(), nullptr);
    // The recording synthesizer yields 800 samples a character: "6 mal 7" has 7, hence 5600.
    EXPECT_EQ(speech->lastClip()->sampleCount(), 7u * 800u);
    EXPECT_TRUE(AudioSystem::Of(world).IsPlaying(speech->lastVoice()));
}

TEST_F(SpeechTest, ANewerTextCancelsOneBeingSynthesizedAndStopsOneThatPlays) {
    speech->Say("a long first text", "en");
    Settle();
    const VoiceId first = speech->lastVoice();
    ASSERT_TRUE(AudioSystem::Of(world).IsPlaying(first));

    // The second text is still being synthesized when the third comes: it is never heard.
    synth->Hold(true);
    speech->Say("second", "en");
    WaitForTexts(2);
    speech->Say("3", "en");
    // Say itself stops the playing voice, before the new text is ready.
    EXPECT_FALSE(AudioSystem::Of(world).IsPlaying(first));
    synth->Hold(false);
    Settle();

    EXPECT_EQ(synth->texts().back(), "en: 3");
    // Two plays for three texts: the first and the third. "3" makes 800 samples, where "second"
    // would have made 4800.
    EXPECT_EQ(recorder->CallsStartingWith("play").size(), 2u);
    EXPECT_EQ(speech->lastClip()->sampleCount(), 800u);
}

TEST_F(SpeechTest, ALanguageWithoutAVoiceStaysSilentWithOneWarning) {
    speech->Say("sei per sette", "it");
    speech->Say("sette", "it");
    Settle();
    EXPECT_TRUE(synth->texts().empty());
    EXPECT_TRUE(recorder->CallsStartingWith("play").empty());
    int warnings = 0;
    for (const LogEntry& e : log->entries)
        if (e.level == LogLevel::Warning && e.text.find("no voice for \"it\"") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(SpeechTest, StopSilencesAndAResultArrivingAfterTheServiceIsGoneDoesNothing) {
    speech->Say("one", "en");
    Settle();
    speech->Stop();
    EXPECT_FALSE(AudioSystem::Of(world).IsPlaying(speech->lastVoice()));

    // Destroyed while a text is still with the worker: the join returns and nothing is posted.
    auto other = std::make_unique<Speech>(std::make_unique<RecordingSynthesizer>(std::set<std::string>{"en"}), world);
    // This service is built apart from the installed one, so that reset destroys it here; the one
    // play counted below is that of "one".
    other->Say("late", "en");
    other.reset();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(recorder->CallsStartingWith("play").size(), 1u);
}

// espeak-ng itself, with the voices the system has: a prompt turns into PCM that is audible
// and about as long as the words take to say.
TEST(EspeakSynthesizer, SpeaksAPromptInEveryLanguageItHasAVoiceFor) {
    World world;
    std::unique_ptr<SpeechSynthesizer> espeak = MakeEspeakSynthesizer(world.log());
    // English decides whether the test runs at all; once it is present, a missing voice for any
    // other prompt is a failure.
    if (!espeak->HasVoice("en")) GTEST_SKIP() << "no espeak-ng voice is installed (espeak-ng-data); nothing to synthesize";
    const std::pair<const char*, const char*> prompts[] = {
        {"en", "6 times 7"}, {"fr", "6 fois 7"}, {"es", "6 por 7"},
        {"de", "6 mal 7"},   {"it", "6 per 7"},  {"pl", "6 razy 7"},
    };
    for (const auto& [voice, text] : prompts) {
        SCOPED_TRACE(voice);
        if (!espeak->HasVoice(voice)) {
            ADD_FAILURE() << "espeak-ng has English but no voice for " << voice;
            continue;
        }
        std::vector<std::int16_t> pcm = espeak->Synthesize(text, voice, [] { return false; });
        const double seconds = double(pcm.size()) / espeak->sampleRate();
        EXPECT_GT(seconds, 0.4);
        EXPECT_LT(seconds, 4.0);
        // Summed in double because a square can reach about 1.07e9, so an int total would overflow
        // within a few loud samples. Empty output gets an rms of 0 instead of a division by zero
        // and fails the check.
        double energy = 0;
        for (std::int16_t s : pcm) energy += double(s) * s;
        const double rms = pcm.empty() ? 0.0 : std::sqrt(energy / double(pcm.size()));
        EXPECT_GT(rms, 300.0) << "the speech is all but silent";
    }
}

}  // namespace
}  // namespace engine
