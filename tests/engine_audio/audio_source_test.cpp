/*
 * Checks how sources start, replace and end sounds, using a backend that records its calls as text
 * such as "play click vol 0.4". Play goes from the source to the AudioSystem installed in the
 * world, which decides as the world steps how long a voice lasts and passes loads, starts, stops
 * and unloads to the backend. The fixture holds pointers to both ends of that chain, so a test
 * drives the source and reads the recorder. The last tests cover a world with no audio system and
 * run one length check on both the silent and the recording backend.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// At 1000 samples a second, a clip's sample count equals its length in milliseconds: click, at
// 0.25 s, has 250 samples.
constexpr int kRate = 1000;

std::unique_ptr<AudioClip> MakeClip(const std::string& name, double seconds) {
    return std::make_unique<AudioClip>(name, kRate, std::vector<float>(std::size_t(seconds * kRate), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move below gives the backend away. The pointer owns nothing and is
        // valid only as long as the audio system keeps its backend.
        recorder = backend.get();
        audio = &AudioSystem::Install(world, std::move(backend));
        source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        // Drops whatever the setup recorded, so that a test can compare the whole list of calls
        // with its own.
        recorder->Clear();
    }

    void Steps(int count, float seconds) {
        for (int i = 0; i < count; ++i) world.Step(seconds);
    }
    std::vector<std::string> Calls(std::string_view prefix) const { return recorder->CallsStartingWith(prefix); }

    World world;
    RecordingAudioBackend* recorder = nullptr;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
    std::unique_ptr<AudioClip> music = MakeClip("music", 2.0);
    std::unique_ptr<AudioClip> effect = MakeClip("effect", 1.0);
    std::unique_ptr<AudioClip> click = MakeClip("click", 0.25);
};

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    source->clip = effect.get();
    source->volume = 0.5f;
    source->Play();
    Steps(6, 0.1f);
    source->Play();
    // A restart stops the running voice before it starts the new one, and it reuses the clip
    // already loaded, hence one load for two plays.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"load effect", "play effect vol 0.5", "stop effect",
                                                         "play effect vol 0.5"}));
    // Had it not restarted, the first start would have run out at 1.0 s.
    Steps(6, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    Steps(4, 0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheClipCutsOffTheOneStillSounding) {
    source->clip = effect.get();
    source->Play();
    source->clip = click.get();
    source->Play();
    EXPECT_EQ(Calls("stop"), std::vector<std::string>{"stop effect"});
    EXPECT_EQ(Calls("play").back(), "play click vol 1");
    // These 0.3 s outlast the click of 0.25 s but not the effect of 1.0 s, so a source still
    // following the old clip would report true here.
    Steps(3, 0.1f);
    EXPECT_FALSE(source->isPlaying()) << "the source now plays the short clip";
}

TEST_F(AudioSourceTest, OneShotLeavesTheSourcesClipAndVoiceAlone) {
    source->clip = music.get();
    source->loop = true;
    source->volume = 0.8f;
    source->Play();
    // The given volume scales the source's own, 0.8 * 0.5 = 0.4, and each call gets a separate
    // voice, which makes three together with the music.
    source->PlayOneShot(click.get(), 0.5f);
    source->PlayOneShot(click.get(), 0.5f);

    EXPECT_EQ(source->clip, Ref<AudioClip>(music.get()));
    EXPECT_TRUE(Calls("stop").empty());
    EXPECT_EQ(Calls("play"), (std::vector<std::string>{"play music vol 0.8 loop", "play click vol 0.4",
                                                       "play click vol 0.4"}));
    EXPECT_EQ(audio->playingCount(), 3u);
    Steps(5, 0.1f);
    EXPECT_TRUE(source->isPlaying()) << "the one-shots ending does not end the source's own voice";
    EXPECT_EQ(audio->playingCount(), 1u);
}

TEST_F(AudioSourceTest, PlayAfterAOneShotDoesNotCutTheOneShot) {
    source->clip = effect.get();
    source->PlayOneShot(click.get());
    source->Play();
    source->Play();
    // The one stop comes from the second Play, which replaces the voice of the first. The click
    // sounds on through both.
    EXPECT_EQ(Calls("stop"), std::vector<std::string>{"stop effect"});
}

TEST_F(AudioSourceTest, ClipAtPointUsesNoSource) {
    source->clip = effect.get();
    source->Play();
    AudioSource::PlayClipAtPoint(world, click.get(), Vector2{0, 0}, 0.75f);
    EXPECT_EQ(Calls("play").back(), "play click vol 0.75");
    EXPECT_TRUE(Calls("stop").empty());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio->playingCount(), 2u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    source->clip = click.get();
    source->loop = true;
    source->Play();
    // This is 3 s, or twelve lengths of the click, so only looping can keep the voice alive.
    Steps(30, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Calls("stop"), std::vector<std::string>{"stop click"});
}

TEST_F(AudioSourceTest, EndsOnRealTimeEvenWhileGameTimeIsPaused) {
    world.time().timeScale = 0.0f;
    source->clip = effect.get();
    source->Play();
    // The effect lasts 60 of these frames: it still plays after 59 and ends with the next one.
    // Game time stands still throughout, so a voice timed by it would never end.
    Steps(59, 1.0f / 60);
    EXPECT_TRUE(source->isPlaying());
    Steps(1, 1.0f / 60);
    EXPECT_FALSE(source->isPlaying());
    // A voice that ran out on its own is not stopped again (its channel may be someone else's).
    source->Stop();
    EXPECT_TRUE(Calls("stop").empty());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsEverythingItStarted) {
    source->clip = music.get();
    source->loop = true;
    source->Play();
    source->PlayOneShot(effect.get());
    world.Destroy(&source->gameObject());
    // Only 0.1 s of the effect's 1.0 s passes here, so its stop comes from the destruction of the
    // source and not from running out.
    world.Step(0.1f);
    EXPECT_EQ(Calls("stop"), (std::vector<std::string>{"stop music", "stop effect"}));
    EXPECT_EQ(audio->playingCount(), 0u);
}

TEST_F(AudioSourceTest, NothingToPlayIsAWarningNotASound) {
    auto& log = world.log().Captured();
    source->Play();
    auto gone = MakeClip("gone", 1.0);
    source->clip = gone.get();
    // The source is left referring to a clip that no longer exists, and playing that ends in a
    // warning just as playing no clip does.
    gone.reset();
    source->Play();
    source->PlayOneShot(nullptr);
    AudioSource::PlayClipAtPoint(world, nullptr, Vector2{}, 1.0f);

    // A living clip is set again so that being disabled is the only reason left to refuse.
    source->clip = effect.get();
    source->SetEnabled(false);
    source->Play();

    EXPECT_TRUE(Calls("play").empty());
    EXPECT_FALSE(source->isPlaying());
    // One each for the missing clip, the destroyed clip, the two null clips and the disabled
    // source.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
}

TEST_F(AudioSourceTest, ListenerVolumeReachesTheBackendEveryTime) {
    struct Case {
        float set;
        float expected;
        const char* call;
    };
    // Volumes outside 0 to 1 are clamped before they are passed on: 3 becomes 1 and -1 becomes 0.
    // The expected values are exact as floats, so plain equality is enough.
    for (Case c : {Case{0.0f, 0.0f, "master 0"}, Case{1.0f, 1.0f, "master 1"}, Case{1.0f, 1.0f, "master 1"},
                   Case{0.5f, 0.5f, "master 0.5"}, Case{3.0f, 1.0f, "master 1"}, Case{-1.0f, 0.0f, "master 0"}}) {
        audio->SetListenerVolume(c.set);
        EXPECT_EQ(audio->listenerVolume(), c.expected) << c.set;
        EXPECT_EQ(recorder->calls.back(), c.call) << c.set;
        EXPECT_EQ(recorder->masterVolume, c.expected) << c.set;
    }
}

TEST_F(AudioSourceTest, EachClipIsUploadedOnceAndReleasedWhenGoneAndSilent) {
    auto temporary = MakeClip("temporary", 0.5);
    source->clip = temporary.get();
    source->Play();
    source->Play();
    source->PlayOneShot(temporary.get());
    EXPECT_EQ(Calls("load"), std::vector<std::string>{"load temporary"});

    // Two voices still sound when the clip object dies: the restarted one and the one-shot, each
    // 0.5 s long. The unload has to wait for both, so there is none at 0.2 s and exactly one by
    // 0.6 s.
    temporary.reset();
    Steps(2, 0.1f);
    EXPECT_TRUE(Calls("unload").empty()) << "still heard";
    Steps(4, 0.1f);
    EXPECT_EQ(Calls("unload"), std::vector<std::string>{"unload temporary"});
}

TEST(AudioSystemTest, ASourceWithoutAnAudioSystemSaysSo) {
    World world;
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    // The source has no clip either, yet the result is an exception and not the warning given when
    // an audio system is installed.
    EXPECT_THROW(source->Play(), std::logic_error);
    EXPECT_FALSE(source->isPlaying());
}

// The time a voice plays is decided above the backend, so the silent backend (headless runs)
// answers exactly as the recording one does.
class VoiceLengthTest : public ::testing::TestWithParam<std::function<std::unique_ptr<AudioBackend>()>> {};

TEST_P(VoiceLengthTest, IsPlayingEndsAfterTheClipsLength) {
    World world;
    // The parameter is a factory because Install takes ownership and a unique_ptr can't be copied
    // out of a parameter. The first call fetches the factory, the second makes the backend.
    AudioSystem& audio = AudioSystem::Install(world, GetParam()());
    auto clip = MakeClip("half", 0.5);
    VoiceId once = audio.Play(*clip, 1.0f, false);
    VoiceId looped = audio.Play(*clip, 1.0f, true);
    // A clip of 0.5 s lasts 30 frames of 1/60 s, so it must still play after 29 and be over after
    // one more.
    for (int frame = 1; frame <= 29; ++frame) {
        world.Step(1.0f / 60);
        ASSERT_TRUE(audio.IsPlaying(once)) << "frame " << frame;
    }
    world.Step(1.0f / 60);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(looped));
    EXPECT_EQ(audio.playingCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, VoiceLengthTest,
                         ::testing::Values([] { return std::unique_ptr<AudioBackend>(new SilentAudioBackend); },
                                           [] { return std::unique_ptr<AudioBackend>(new RecordingAudioBackend); }));

}  // namespace
}  // namespace engine
