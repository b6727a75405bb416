#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and writes down every call, in order, for tests:
//   "load click", "unload click", "play click vol 0.75", "play music_menu vol 0.5 loop",
//   "stop music_menu", "master 0"
// Clips are named by their clip name, voices by the name of the clip they play.
class RecordingAudioBackend final : public AudioBackend {
public:
    ClipHandle LoadClip(const AudioClip& clip) override;
    void UnloadClip(ClipHandle clip) override;
    void StartVoice(VoiceId voice, ClipHandle clip, float volume, bool loop) override;
    void StopVoice(VoiceId voice) override;
    void SetMasterVolume(float volume) override;

    // The recorded calls that start with prefix ("play", "stop music"), in order.
    std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
    void Clear() { calls.clear(); }

    std::vector<std::string> calls;
    float masterVolume = 1.0f;

private:
    std::map<ClipHandle, std::string> clipNames_;
    std::map<VoiceId, std::string> voiceClips_;
    ClipHandle lastHandle_ = 0;
};

}  // namespace engine
