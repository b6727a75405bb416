/*
 * Turns clip, voice and volume calls into lines of text, finding names by handle or voice id.
 * LoadClip fills clipNames_ and StartVoice copies the name into voiceClips_, where StopVoice reads
 * it, so a stop is still named after its clip was unloaded.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"

namespace engine {

ClipHandle RecordingAudioBackend::LoadClip(const AudioClip& clip) {
    ClipHandle handle = ++lastHandle_;
    clipNames_[handle] = clip.name();
    calls.push_back("load " + clip.name());
    return handle;
}

void RecordingAudioBackend::UnloadClip(ClipHandle clip) {
    auto it = clipNames_.find(clip);
    // A handle that is unknown or already unloaded is written by number, as in "unload #7".
    calls.push_back("unload " + (it != clipNames_.end() ? it->second : fmt::format("#{}", clip)));
    if (it != clipNames_.end()) clipNames_.erase(it);
}

void RecordingAudioBackend::StartVoice(VoiceId voice, ClipHandle clip, float volume, bool loop) {
    auto it = clipNames_.find(clip);
    std::string name = it != clipNames_.end() ? it->second : fmt::format("#{}", clip);
    voiceClips_[voice] = name;
    calls.push_back(fmt::format("play {} vol {:g}{}", name, volume, loop ? " loop" : ""));
}

void RecordingAudioBackend::StopVoice(VoiceId voice) {
    auto it = voiceClips_.find(voice);
    // The entry stays, so stopping the same voice twice records the same line twice.
    calls.push_back("stop " + (it != voiceClips_.end() ? it->second : fmt::format("voice {}", voice)));
}

void RecordingAudioBackend::SetMasterVolume(float volume) {
    masterVolume = volume;
    calls.push_back(fmt::format("master {:g}", volume));
}

std::vector<std::string> RecordingAudioBackend::CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    // For a call shorter than prefix, substr gives the whole call, which does not match. An empty
    // prefix matches every call.
    for (const auto& c : calls)
        if (std::string_view(c).substr(0, prefix.size()) == prefix) found.push_back(c);
    return found;
}

}  // namespace engine
