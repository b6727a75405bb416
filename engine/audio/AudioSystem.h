#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class Log;
class Time;
class World;

// The world's audio service: owns the backend, the listener volume and the voices.
//
// Whether a voice plays is decided here, from real (unscaled) time, not by the backend: a voice
// that does not loop stops playing once its clip's length has passed since it started, whether a
// device plays it or not. So a pause of game time does not stop sound, and tests on the silent or
// recording backend see the same answers as the app does.
class AudioSystem {
public:
    // clock supplies the real time; log receives the warnings (both outlive the system).
    AudioSystem(std::unique_ptr<AudioBackend> backend, const Time& clock, Log& log);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Sets the system up as the world's service, with the frame system that forgets ended voices.
    static AudioSystem& Install(World& world, std::unique_ptr<AudioBackend> backend);
    // The world's audio; throws std::logic_error when none was installed.
    static AudioSystem& Of(const World& world);

    // The global listener volume, 0..1, applied to every voice.
    float listenerVolume() const { return listenerVolume_; }
    // Clamped to 0..1 and passed to the backend, every time.
    void SetListenerVolume(float volume);

    // Starts the clip from its beginning on a new voice. volume is clamped to 0..1. Returns 0
    // (nothing plays) for an empty clip.
    VoiceId Play(const AudioClip& clip, float volume, bool loop);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    // Voices playing now.
    std::size_t playingCount() const;
    void StopAll();

    // Forgets voices that have ended and releases clips that are gone and no longer heard.
    // Runs once a frame; IsPlaying does not depend on it.
    void Prune();

    AudioBackend& backend() { return *backend_; }

private:
    struct Voice {
        VoiceId id;
        ClipHandle clip;
        double startedAt;
        double length;
        bool loop;
    };
    struct Uploaded {
        Ref<AudioClip> clip;
        ClipHandle handle;
    };

    bool Ended(const Voice& voice) const;
    ClipHandle UploadClip(const AudioClip& clip);

    std::unique_ptr<AudioBackend> backend_;
    const Time& clock_;
    Log& log_;
    float listenerVolume_ = 1.0f;
    std::vector<Voice> voices_;
    std::map<std::uint64_t, Uploaded> uploads_;  // by clip instance id
    VoiceId lastVoice_ = 0;
};

}  // namespace engine
