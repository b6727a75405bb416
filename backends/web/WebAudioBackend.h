#pragma once

#include "engine/audio/AudioBackend.h"

namespace backends {

// Plays clips through WebAudio. The browser allows sound only after the player's first tap or
// key, so the page opens its audio context then; voices started before that are not heard.
class WebAudioBackend final : public engine::AudioBackend {
public:
    engine::ClipHandle LoadClip(const engine::AudioClip& clip) override;
    void UnloadClip(engine::ClipHandle clip) override;
    void StartVoice(engine::VoiceId voice, engine::ClipHandle clip, float volume, bool loop) override;
    void StopVoice(engine::VoiceId voice) override;
    void SetMasterVolume(float volume) override;

private:
    engine::ClipHandle lastHandle_ = 0;
};

}  // namespace backends
