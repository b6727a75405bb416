/*
 * Hands out its own clip handles and accepts calls while the real device opens on another thread.
 * Until take-up, LoadClip and StartVoice fill clips_ and voices_; TakeUp replays them into the
 * device, and later calls pass straight through with the handle translated. The worker writes
 * opened_ and failure_ and then sets done_; the other side reads those two only after joining it.
 * If opening fails, device_ stays null and later calls reach no device.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include <chrono>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DeferredAudioBackend::DeferredAudioBackend(Opener open, Log& log, MainThreadQueue* wake, bool openNow)
    : log_(log), open_(std::move(open)), wake_(wake) {
    if (openNow) Open();
}

void DeferredAudioBackend::Open() {
    if (!open_) return;
    worker_ = std::thread([this, open = std::move(open_), wake = wake_] {
        try {
            opened_ = open();
            if (!opened_) failure_ = "no sound device";
        } catch (const std::exception& e) {
            failure_ = e.what();
        }
        // The release pairs with the acquire in Update, so whoever sees true also sees opened_ and
        // failure_.
        done_.store(true, std::memory_order_release);
        if (wake) wake->Post([] {});
    });
    // A moved-from std::function has an unspecified state; emptying it makes a second Open return
    // early.
    open_ = nullptr;
}

DeferredAudioBackend::~DeferredAudioBackend() {
    // Destroying a joinable std::thread ends the program, and the worker writes to this object
    // until it is done.
    if (worker_.joinable()) worker_.join();
    // The device's chunks go before the device itself.
    if (device_)
        for (auto& [handle, kept] : clips_)
            if (kept.device) device_->UnloadClip(kept.device);
    device_.reset();
    opened_.reset();
}

void DeferredAudioBackend::WaitUntilOpen() {
    // Does nothing if opening has already begun; otherwise there would be no worker to wait for.
    Open();
    if (worker_.joinable()) worker_.join();
    Update();
}

void DeferredAudioBackend::Update() {
    if (takenUp_ || !done_.load(std::memory_order_acquire)) return;
    TakeUp();
}

void DeferredAudioBackend::TakeUp() {
    if (worker_.joinable()) worker_.join();
    takenUp_ = true;
    device_ = std::move(opened_);
    if (!device_) {
        log_.Warning("no sound: " + failure_ + "; the game runs silent");
        for (auto& [handle, kept] : clips_) kept.clip.reset();
        voices_.clear();
        return;
    }
    // Sent only if a volume was ever set, so the device otherwise keeps its own.
    if (masterSet_) device_->SetMasterVolume(masterVolume_);
    // Clips go before voices, because StartVoice needs the device's handle for the clip.
    for (auto& [handle, kept] : clips_) {
        kept.device = device_->LoadClip(*kept.clip);
        kept.clip.reset();
    }
    // A 2 s one-shot asked for 3 s ago is skipped below, while one asked for 1 s ago is started.
    const double now = SteadySeconds();
    for (auto& [voice, pending] : voices_) {
        auto it = clips_.find(pending.clip);
        if (it == clips_.end() || !it->second.device) continue;
        // A one-shot already over is not heard late; the rest start now.
        if (!pending.loop && now - pending.startedAt >= pending.length) continue;
        device_->StartVoice(voice, it->second.device, pending.volume, pending.loop);
    }
    voices_.clear();
}

ClipHandle DeferredAudioBackend::LoadClip(const AudioClip& clip) {
    Update();
    ClipHandle handle = ++lastHandle_;
    Kept& kept = clips_[handle];
    if (takenUp_) {
        if (device_) kept.device = device_->LoadClip(clip);
    } else {
        // The caller's clip may be gone before the device opens, so a copy is kept.
        kept.clip = std::make_unique<AudioClip>(clip.name(), clip.sampleRate(), clip.pcm(), clip.loops());
    }
    return handle;
}

void DeferredAudioBackend::UnloadClip(ClipHandle clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    if (device_ && it->second.device) device_->UnloadClip(it->second.device);
    // Voices still waiting on this clip are forgotten with it, so TakeUp will not look for it.
    std::erase_if(voices_, [clip](const auto& v) { return v.second.clip == clip; });
    clips_.erase(it);
}

void DeferredAudioBackend::StartVoice(VoiceId voice, ClipHandle clip, float volume, bool loop) {
    Update();
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    if (takenUp_) {
        if (device_ && it->second.device) device_->StartVoice(voice, it->second.device, volume, loop);
        return;
    }
    voices_[voice] = Pending{clip, volume, loop, SteadySeconds(), it->second.clip ? it->second.clip->length() : 0.0};
}

void DeferredAudioBackend::StopVoice(VoiceId voice) {
    // Before take-up a stop only erases the note, and the device never hears of that voice.
    if (!takenUp_) {
        voices_.erase(voice);
        return;
    }
    if (device_) device_->StopVoice(voice);
}

void DeferredAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = volume;
    masterSet_ = true;
    if (device_) device_->SetMasterVolume(volume);
}

}  // namespace engine
