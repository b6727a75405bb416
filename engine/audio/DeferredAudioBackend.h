#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Log;
class MainThreadQueue;

// A backend whose device opens on a worker thread, so no frame waits for it (opening a sound
// device can take longer than everything before the first frame). Until it is open, clips are
// kept and voices noted; once it is, the next Update on the main thread hands everything to it:
// looped voices start from their beginning, one-shots only if they would still be sounding.
// When `open` throws, the game stays silent and the reason is logged once, as a warning.
class DeferredAudioBackend final : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    // `wake` (optional) is posted to when the device is ready, so a loop asleep between frames
    // takes it up at once. Both it and log must outlive the backend. The worker starts at once,
    // or at Open when `openNow` is false (after the first frame, so it does not compete with it).
    DeferredAudioBackend(Opener open, Log& log, MainThreadQueue* wake = nullptr, bool openNow = true);
    // Starts opening the device; once only.
    void Open();
    ~DeferredAudioBackend() override;
    DeferredAudioBackend(const DeferredAudioBackend&) = delete;
    DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

    ClipHandle LoadClip(const AudioClip& clip) override;
    void UnloadClip(ClipHandle clip) override;
    void StartVoice(VoiceId voice, ClipHandle clip, float volume, bool loop) override;
    void StopVoice(VoiceId voice) override;
    void SetMasterVolume(float volume) override;
    void Update() override;

    // The device's backend once it has been taken up; null before and when it failed.
    AudioBackend* device() const { return device_.get(); }
    // Blocks until the worker is done and takes its result up (tests, and shut-down).
    void WaitUntilOpen();

private:
    struct Kept {
        std::unique_ptr<AudioClip> clip;  // a copy, until the device takes it
        ClipHandle device = 0;
    };
    struct Pending {
        ClipHandle clip;
        float volume;
        bool loop;
        double startedAt;  // steady seconds
        double length;     // the clip's, in seconds
    };
    void TakeUp();

    Log& log_;
    Opener open_;
    MainThreadQueue* wake_;
    std::thread worker_;
    std::atomic<bool> done_{false};
    std::unique_ptr<AudioBackend> opened_;  // written by the worker before done_
    std::string failure_;                   // likewise
    bool takenUp_ = false;
    std::unique_ptr<AudioBackend> device_;
    std::map<ClipHandle, Kept> clips_;
    std::map<VoiceId, Pending> voices_;
    float masterVolume_ = 1.0f;
    bool masterSet_ = false;
    ClipHandle lastHandle_ = 0;
};

}  // namespace engine
