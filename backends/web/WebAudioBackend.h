#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace backends {

// Plays clips through WebAudio. The browser allows sound only after the player's first tap or
// key, so the page opens its audio context then; voices started before that are not heard,
// except loops (the title's music), which start with it.
// A clip still being synthesized (AudioClip's pending) is copied over once it is done; a voice
// needs it sooner only once sound may play, and then it is finished on the spot.
class WebAudioBackend final : public engine::AudioBackend {
public:
    engine::ClipHandle LoadClip(const engine::AudioClip& clip) override;
    void UnloadClip(engine::ClipHandle clip) override;
    void StartVoice(engine::VoiceId voice, engine::ClipHandle clip, float volume, bool loop) override;
    void StopVoice(engine::VoiceId voice) override;
    void SetMasterVolume(float volume) override;
    void Update() override;

private:
    struct Late {
        engine::Ref<engine::AudioClip> clip;
        bool wanted = false;  // a voice was started on it
    };
    void Copy(engine::ClipHandle handle, const engine::AudioClip& clip);

    engine::ClipHandle lastHandle_ = 0;
    std::map<engine::ClipHandle, Late> late_;
};

}  // namespace backends
