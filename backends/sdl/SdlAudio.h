#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {
class DeferredAudioBackend;
class Log;
class MainThreadQueue;
}  // namespace engine

namespace backends {

// Plays the engine's voices through SDL_mixer: each clip becomes a chunk in the device's own
// format, each voice takes a free mixer channel (more are allocated when all are busy).
class SdlAudioBackend final : public engine::AudioBackend {
public:
    // Opens the default audio device. Throws std::runtime_error with SDL's reason when it cannot.
    // log receives the problems met while playing; it must outlive the backend.
    explicit SdlAudioBackend(engine::Log& log);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    engine::ClipHandle LoadClip(const engine::AudioClip& clip) override;
    void UnloadClip(engine::ClipHandle clip) override;
    void StartVoice(engine::VoiceId voice, engine::ClipHandle clip, float volume, bool loop) override;
    void StopVoice(engine::VoiceId voice) override;
    void SetMasterVolume(float volume) override;

    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }

private:
    struct Chunk {
        Mix_Chunk* chunk;
        std::uint8_t* buffer;  // owned here: a chunk made from raw memory does not free it
    };

    int FreeChannel();

    engine::Log& log_;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    std::map<engine::ClipHandle, Chunk> chunks_;
    std::vector<engine::VoiceId> channelVoices_;  // the voice last started on each mixer channel
    engine::ClipHandle lastHandle_ = 0;
};

// The SDL_mixer backend; when no audio device can be opened, the silent backend and exactly
// one warning in log.
std::unique_ptr<engine::AudioBackend> CreateSdlAudioBackend(engine::Log& log);
// The same device opened on a worker thread (see DeferredAudioBackend): sounds played before it
// is open are kept and started when it is; `wake` is posted to when it is. With `openNow` false
// it starts opening at its Open.
std::unique_ptr<engine::DeferredAudioBackend> CreateDeferredSdlAudioBackend(engine::Log& log, engine::MainThreadQueue* wake,
                                                                           bool openNow = true);

}  // namespace backends
