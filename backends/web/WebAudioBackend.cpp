/*
 * Gives each clip a handle and passes samples and voice commands to the page under it. Finished
 * clips are copied at load; pending ones wait in late_ until Update finds them done, or until a
 * voice wants them and sound may play. Update has to be called regularly for waiting clips to
 * arrive.
 */
#include "backends/web/WebAudioBackend.h"

#include <emscripten.h>

#include "engine/audio/AudioClip.h"

// clang-format off
EM_JS(void, fs_clip_load, (int handle, int rate, const float* samples, int count), {
    Module.fsWeb.clipLoad(handle, rate, samples, count);
});
EM_JS(void, fs_clip_unload, (int handle), { Module.fsWeb.clipUnload(handle); });
EM_JS(void, fs_voice_start, (int voice, int handle, float volume, int loop), {
    Module.fsWeb.voiceStart(voice, handle, volume, loop);
});
EM_JS(void, fs_voice_stop, (int voice), { Module.fsWeb.voiceStop(voice); });
EM_JS(int, fs_audio_ready, (), { return Module.fsWeb.audioReady() ? 1 : 0; });
EM_JS(void, fs_master_volume, (float volume), { Module.fsWeb.masterVolume(volume); });
// clang-format on

namespace backends {

// The samples are in a local vector, so the pointer is good only during the call.
void WebAudioBackend::Copy(engine::ClipHandle handle, const engine::AudioClip& clip) {
    const std::vector<float> samples = clip.samples();
    fs_clip_load(static_cast<int>(handle), clip.sampleRate(), samples.data(), static_cast<int>(samples.size()));
}

engine::ClipHandle WebAudioBackend::LoadClip(const engine::AudioClip& clip) {
    const engine::ClipHandle handle = ++lastHandle_;
    // The waiting entry holds a reference, which keeps the clip alive until it has been copied.
    if (clip.pending())
        late_[handle] = Late{engine::Ref<engine::AudioClip>(const_cast<engine::AudioClip*>(&clip)), false};
    else
        Copy(handle, clip);
    return handle;
}

void WebAudioBackend::UnloadClip(engine::ClipHandle clip) {
    // Dropped from the waiting list first, so a later Update does not copy samples to a handle
    // that was unloaded.
    late_.erase(clip);
    fs_clip_unload(static_cast<int>(clip));
}

void WebAudioBackend::StartVoice(engine::VoiceId voice, engine::ClipHandle clip, float volume, bool loop) {
    auto late = late_.find(clip);
    if (late != late_.end()) {
        // Remembered even when sound is not allowed yet: Update then copies the clip as soon as it
        // is, without waiting for the synthesis. When sound is ready now, the copy has to reach
        // the page before the voice starts.
        late->second.wanted = true;
        if (late->second.clip && fs_audio_ready()) {
            Copy(clip, *late->second.clip);
            late_.erase(late);
        }
    }
    fs_voice_start(static_cast<int>(voice), static_cast<int>(clip), volume, loop);
}

void WebAudioBackend::Update() {
    if (late_.empty()) return;
    const bool ready = fs_audio_ready() != 0;
    // erase returns the next entry, so the iterator is advanced by hand only for clips that go on
    // waiting.
    for (auto it = late_.begin(); it != late_.end();) {
        const Late& late = it->second;
        if (!late.clip) {
            it = late_.erase(it);
        } else if (!late.clip->pending() || (ready && late.wanted)) {
            Copy(it->first, *late.clip);
            it = late_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebAudioBackend::StopVoice(engine::VoiceId voice) { fs_voice_stop(static_cast<int>(voice)); }

void WebAudioBackend::SetMasterVolume(float volume) { fs_master_volume(volume); }

}  // namespace backends
