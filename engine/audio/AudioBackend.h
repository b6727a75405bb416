#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// A clip uploaded to a backend; 0 is never a valid handle.
using ClipHandle = std::uint32_t;
// A playing sound; chosen by the AudioSystem, unique for the system's lifetime, never 0.
using VoiceId = std::uint32_t;

// The platform's sound output. The AudioSystem drives it: it uploads each clip once, starts and
// stops voices, and sets the master volume. Voices that are not looped end on their own when their
// clip is over; StopVoice of a voice that has already ended does nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Copies the clip's samples into the backend's own form.
    virtual ClipHandle LoadClip(const AudioClip& clip) = 0;
    virtual void UnloadClip(ClipHandle clip) = 0;
    // volume is 0..1, before the master volume.
    virtual void StartVoice(VoiceId voice, ClipHandle clip, float volume, bool loop) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    // 0..1, applied to every voice.
    virtual void SetMasterVolume(float volume) = 0;
    // Once a frame on the main thread, for a backend with work of its own to take up.
    virtual void Update() {}
};

// Plays nothing: headless runs, and the fallback when no audio device opens.
class SilentAudioBackend final : public AudioBackend {
public:
    ClipHandle LoadClip(const AudioClip&) override { return ++lastHandle_; }
    void UnloadClip(ClipHandle) override {}
    void StartVoice(VoiceId, ClipHandle, float, bool) override {}
    void StopVoice(VoiceId) override {}
    void SetMasterVolume(float) override {}

private:
    ClipHandle lastHandle_ = 0;
};

}  // namespace engine
