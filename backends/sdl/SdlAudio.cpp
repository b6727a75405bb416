/*
 * Plays the engine's clips through SDL_mixer. LoadClip turns mono 16-bit samples into the opened
 * device's format and files them under a handle; StartVoice plays a handle on an idle mixer
 * channel and notes the voice in channelVoices_, where StopVoice looks it up. The two factory
 * functions differ in how a device that fails to open is treated: one falls back to a silent
 * backend, while the other passes an opening function to DeferredAudioBackend and reports failure
 * by exception.
 */
#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/Log.h"

namespace backends {

namespace {

constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;
// Effects, one-shots and two music tracks overlap at most a dozen at once; room to spare.
constexpr int kMixerChannels = 32;

// Maps 0 to 1 onto SDL_mixer's 0 to 128, rounding to nearest: 0.25 becomes 32. Values outside the
// range are clamped.
int ToMixerVolume(float volume) { return int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlAudioBackend::SdlAudioBackend(engine::Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL audio failed to start: ") + SDL_GetError());
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) != 0) {
        std::string reason = std::string("the audio device did not open: ") + Mix_GetError();
        // The destructor does not run after a throw here, so the audio subsystem is released by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    // The device may open with other values than those requested; LoadClip converts to what is
    // read back here.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    // One slot per mixer channel, indexed by channel number; 0 marks a slot with no voice.
    channelVoices_.assign(std::size_t(Mix_AllocateChannels(kMixerChannels)), 0);
    Mix_MasterVolume(MIX_MAX_VOLUME);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before any samples are freed, since the mixer reads them from its own thread.
    Mix_HaltChannel(-1);
    for (auto& [handle, c] : chunks_) {
        Mix_FreeChunk(c.chunk);
        // A chunk from Mix_QuickLoad_RAW does not own its samples, so Mix_FreeChunk leaves them
        // and the buffer is freed separately.
        SDL_free(c.buffer);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns 0 on failure, after logging the reason; StartVoice then finds no chunk for that handle
// and plays nothing.
engine::ClipHandle SdlAudioBackend::LoadClip(const engine::AudioClip& clip) {
    const auto& pcm = clip.pcm();
    const std::size_t bytes = pcm.size() * sizeof(std::int16_t);
    std::uint8_t* buffer = nullptr;
    Uint32 length = 0;
    // Only the channel count may differ here. For stereo each sample is written twice, so 1000
    // samples of 2 bytes become 4000 bytes.
    if (format_ == AUDIO_S16SYS && frequency_ == clip.sampleRate() && (channels_ == 1 || channels_ == 2)) {
        // The device's own form: the samples go in as they are, on every channel.
        length = Uint32(bytes * std::size_t(channels_));
        buffer = static_cast<std::uint8_t*>(SDL_malloc(length));
        if (!buffer) {
            log_.Error(fmt::format("audio clip '{}': out of memory", clip.name()));
            return 0;
        }
        auto* out = reinterpret_cast<std::int16_t*>(buffer);
        for (std::int16_t s : pcm)
            for (int c = 0; c < channels_; ++c) *out++ = s;
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), format_, std::uint8_t(channels_), frequency_) < 0) {
            log_.Error(fmt::format("audio clip '{}' cannot be converted for the device: {}", clip.name(), SDL_GetError()));
            return 0;
        }
        cvt.len = int(bytes);
        // SDL converts in place and may need more room than the input on the way; len_mult is the
        // factor for that largest size.
        buffer = static_cast<std::uint8_t*>(SDL_malloc(std::size_t(cvt.len) * std::size_t(cvt.len_mult)));
        if (!buffer) {
            log_.Error(fmt::format("audio clip '{}': out of memory", clip.name()));
            return 0;
        }
        std::memcpy(buffer, pcm.data(), bytes);
        cvt.buf = buffer;
        if (SDL_ConvertAudio(&cvt) != 0) {
            log_.Error(fmt::format("audio clip '{}' cannot be converted for the device: {}", clip.name(), SDL_GetError()));
            SDL_free(buffer);
            return 0;
        }
        // The converted length can be smaller than the allocation, so the chunk must use len_cvt
        // or it would play leftover bytes.
        length = Uint32(cvt.len_cvt);
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, length);
    if (!chunk) {
        log_.Error(fmt::format("audio clip '{}' cannot be loaded: {}", clip.name(), Mix_GetError()));
        SDL_free(buffer);
        return 0;
    }
    engine::ClipHandle handle = ++lastHandle_;
    chunks_[handle] = Chunk{chunk, buffer};
    return handle;
}

void SdlAudioBackend::UnloadClip(engine::ClipHandle clip) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    Mix_FreeChunk(it->second.chunk);  // halts the channels still playing it
    // Freed only after Mix_FreeChunk has stopped the channels that were reading it.
    SDL_free(it->second.buffer);
    chunks_.erase(it);
}

// Takes the lowest idle channel. When all are busy it doubles the pool and returns the first new
// one: 32 busy channels become 64 and the result is 32. If the pool cannot grow, the result is -1.
int SdlAudioBackend::FreeChannel() {
    for (std::size_t c = 0; c < channelVoices_.size(); ++c)
        if (!Mix_Playing(int(c))) return int(c);
    int before = int(channelVoices_.size());
    int now = Mix_AllocateChannels(before * 2);
    channelVoices_.resize(std::size_t(now), 0);
    return now > before ? before : -1;
}

void SdlAudioBackend::StartVoice(engine::VoiceId voice, engine::ClipHandle clip, float volume, bool loop) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;  // its load failed, and said so
    int channel = FreeChannel();
    if (channel < 0) {
        log_.Warning("no free audio channel: a sound was dropped");
        return;
    }
    // The volume goes first so that the first mixed block is already at the right level.
    Mix_Volume(channel, ToMixerVolume(volume));
    // The loop count is the number of repeats: 0 plays once, -1 repeats until stopped.
    if (Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0) < 0) {
        log_.Warning(fmt::format("a sound could not be played: {}", Mix_GetError()));
        return;
    }
    // The entry stays after the sound ends by itself, until the channel is reused or the voice is
    // stopped.
    channelVoices_[std::size_t(channel)] = voice;
}

void SdlAudioBackend::StopVoice(engine::VoiceId voice) {
    for (std::size_t c = 0; c < channelVoices_.size(); ++c) {
        if (channelVoices_[c] != voice) continue;
        // A finished voice may still be listed, so the channel is halted only if it is playing.
        if (Mix_Playing(int(c))) Mix_HaltChannel(int(c));
        channelVoices_[c] = 0;
    }
}

void SdlAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixerVolume(volume)); }

std::unique_ptr<engine::AudioBackend> CreateSdlAudioBackend(engine::Log& log) {
    try {
        return std::make_unique<SdlAudioBackend>(log);
    } catch (const std::runtime_error& e) {
        // The constructor has already undone its own steps when it throws, so the silent backend
        // starts with nothing left open.
        log.Warning(fmt::format("no sound: {}; the game runs silent", e.what()));
        return std::make_unique<engine::SilentAudioBackend>();
    }
}

std::unique_ptr<engine::DeferredAudioBackend> CreateDeferredSdlAudioBackend(engine::Log& log, engine::MainThreadQueue* wake,
                                                                           bool openNow) {
    // The log is captured by reference, so it must outlive every call of this function.
    auto open = [&log]() -> std::unique_ptr<engine::AudioBackend> {
        // On a thread of SDL's own: SDL frees the per-thread state it keeps (its error text)
        // only for its own threads.
        struct Job {
            engine::Log* log;
            std::unique_ptr<engine::AudioBackend> backend;
            std::string error;
        } job{&log, nullptr, {}};
        // An exception must not leave a thread function, so its text is carried out in the job and
        // thrown again on the calling thread.
        auto run = [](void* data) -> int {
            auto* j = static_cast<Job*>(data);
            try {
                j->backend = std::make_unique<SdlAudioBackend>(*j->log);
            } catch (const std::exception& e) {
                j->error = e.what();
            }
            return 0;
        };
        SDL_Thread* thread = SDL_CreateThread(run, "audio device", &job);
        if (!thread) throw std::runtime_error(std::string("no thread to open the audio device: ") + SDL_GetError());
        // The job lives on this stack frame; waiting here keeps it alive for the thread and makes
        // its results ready to read.
        SDL_WaitThread(thread, nullptr);
        if (!job.backend) throw std::runtime_error(job.error);
        return std::move(job.backend);
    };
    return std::make_unique<engine::DeferredAudioBackend>(std::move(open), log, wake, openNow);
}

}  // namespace backends
