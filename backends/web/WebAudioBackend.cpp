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
EM_JS(void, fs_master_volume, (float volume), { Module.fsWeb.masterVolume(volume); });
// clang-format on

namespace backends {

engine::ClipHandle WebAudioBackend::LoadClip(const engine::AudioClip& clip) {
    const engine::ClipHandle handle = ++lastHandle_;
    fs_clip_load(static_cast<int>(handle), clip.sampleRate(), clip.samples().data(), static_cast<int>(clip.sampleCount()));
    return handle;
}

void WebAudioBackend::UnloadClip(engine::ClipHandle clip) { fs_clip_unload(static_cast<int>(clip)); }

void WebAudioBackend::StartVoice(engine::VoiceId voice, engine::ClipHandle clip, float volume, bool loop) {
    fs_voice_start(static_cast<int>(voice), static_cast<int>(clip), volume, loop);
}

void WebAudioBackend::StopVoice(engine::VoiceId voice) { fs_voice_stop(static_cast<int>(voice)); }

void WebAudioBackend::SetMasterVolume(float volume) { fs_master_volume(volume); }

}  // namespace backends
