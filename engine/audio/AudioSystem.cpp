/*
 * Keeps the list of voices and the clips uploaded for them, and tells the backend when to start,
 * stop and unload. Play uploads a clip on first use and notes the start time; Ended compares that
 * time with the clock, and Stop, IsPlaying, playingCount and Prune rely on its answer.
 * AudioFrameSystem calls Prune from CollectInput to clear out ended voices, then unneeded clips.
 * Install must come before Of.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Frame steps are floats summed in double: a clip of exactly n steps must end after n steps.
constexpr double kEndTolerance = 1e-6;

class AudioFrameSystem final : public FrameSystem {
public:
    void CollectInput(World& world) override {
        // Looked up anew each time, so after a second Install the current service is the one
        // pruned.
        if (auto audio = world.Service<AudioSystem>()) audio->Prune();
    }
};

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, const Time& clock, Log& log)
    : backend_(std::move(backend)), clock_(clock), log_(log) {
    // Tests the member, since the parameter has already been moved from.
    if (!backend_) throw std::invalid_argument("AudioSystem needs a backend");
}

AudioSystem::~AudioSystem() {
    StopAll();
    for (auto& [id, upload] : uploads_) backend_->UnloadClip(upload.handle);
}

AudioSystem& AudioSystem::Install(World& world, std::unique_ptr<AudioBackend> backend) {
    // Must be read before SetService: afterwards a service would be found every time and the frame
    // system never added.
    bool first = world.Service<AudioSystem>() == nullptr;
    AudioSystem* audio = world.SetService(std::make_unique<AudioSystem>(std::move(backend), world.time(), world.log()));
    if (first) world.AddSystem(std::make_unique<AudioFrameSystem>());
    return *audio;
}

AudioSystem& AudioSystem::Of(const World& world) {
    AudioSystem* audio = world.Service<AudioSystem>();
    if (!audio) throw std::logic_error("no AudioSystem in this world: call AudioSystem::Install first");
    return *audio;
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(listenerVolume_);
}

ClipHandle AudioSystem::UploadClip(const AudioClip& clip) {
    auto it = uploads_.find(clip.InstanceId());
    if (it != uploads_.end()) return it->second.handle;
    ClipHandle handle = backend_->LoadClip(clip);
    // The Ref turns false once the clip is gone, which is how Prune knows the upload may go.
    uploads_.emplace(clip.InstanceId(), Uploaded{Ref<AudioClip>(const_cast<AudioClip*>(&clip)), handle});
    return handle;
}

VoiceId AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.sampleCount() == 0) {
        log_.Warning("audio clip '" + clip.name() + "' has no samples: nothing to play");
        return 0;
    }
    ClipHandle handle = UploadClip(clip);
    // Counting starts at 1, which leaves 0 to mean no voice.
    VoiceId id = ++lastVoice_;
    voices_.push_back(Voice{id, handle, clock_.unscaledTime(), clip.length(), loop});
    backend_->StartVoice(id, handle, std::clamp(volume, 0.0f, 1.0f), loop);
    return id;
}

// For a length of 1 s the limit is 0.999999, so a voice 0.9999995 s old has ended. A looped voice
// never ends by itself.
bool AudioSystem::Ended(const Voice& voice) const {
    return !voice.loop && clock_.unscaledTime() - voice.startedAt >= voice.length - kEndTolerance;
}

void AudioSystem::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    // Worked out before erase invalidates the iterator. A voice that ran out is forgotten without
    // a StopVoice call.
    bool heard = !Ended(*it);
    voices_.erase(it);
    if (heard) backend_->StopVoice(voice);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    for (const auto& v : voices_)
        if (v.id == voice) return !Ended(v);
    return false;
}

std::size_t AudioSystem::playingCount() const {
    return std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return !Ended(v); });
}

void AudioSystem::StopAll() {
    while (!voices_.empty()) Stop(voices_.back().id);
}

void AudioSystem::Prune() {
    backend_->Update();
    // Goes before the clip loop, so a clip whose last voice has just ended can be unloaded in the
    // same pass.
    std::erase_if(voices_, [this](const Voice& v) { return Ended(v); });
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        ClipHandle handle = it->second.handle;
        bool heard = std::any_of(voices_.begin(), voices_.end(), [handle](const Voice& v) { return v.clip == handle; });
        if (!it->second.clip && !heard) {
            backend_->UnloadClip(handle);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
