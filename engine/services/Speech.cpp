/*
 * Turns a text into sound on one worker thread and hands the PCM back to the main thread to be
 * played. Say cancels what came before, then Speak leaves a request in a single slot; the worker
 * takes it, synthesizes it without the lock and posts the result to the main thread queue, where
 * Play starts it. The two threads meet in Shared, whose mutex guards the slot, the flags and the
 * counter latest. That counter decides what is still wanted: a request whose id no longer equals
 * it is dropped wherever it has got to.
 */
#include "engine/services/Speech.h"

#include <cmath>
#include <condition_variable>
#include <optional>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

namespace engine {

// ---- RecordingSynthesizer --------------------------------------------------------------------

std::vector<std::int16_t> RecordingSynthesizer::Synthesize(const std::string& text, const std::string& voice,
                                                           const std::function<bool()>& stale) {
    std::unique_lock lock(mutex_);
    texts_.push_back(voice + ": " + text);
    // Bounded by the test that holds it: it releases before it checks what was played.
    while (held_ && !stale()) {
        // Sleeps without the lock, so that Hold and texts can get in from another thread
        // meanwhile.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.lock();
    }
    // A tenth of a second of a soft tone per character, so a longer text plays longer.
    std::vector<std::int16_t> pcm(text.size() * 800);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(3000 * std::sin(static_cast<double>(i) * 0.3));
    return pcm;
}

std::vector<std::string> RecordingSynthesizer::texts() const {
    std::lock_guard lock(mutex_);
    return texts_;
}

void RecordingSynthesizer::Hold(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
}

// ---- Speaker ---------------------------------------------------------------------------------

Speaker& Speaker::Install(World& world, std::unique_ptr<Speaker> speaker) { return *world.SetService(std::move(speaker)); }

Speaker* Speaker::Of(const World& world) { return world.Service<Speaker>(); }

void Speaker::Say(const std::string& text, const std::string& voice) {
    // Comes before both tests, so an empty text or a language without a voice still silences the
    // older text.
    Cancel();
    if (text.empty()) return;
    if (!HasVoice(voice)) {
        if (warned_.insert(voice).second) log_.Warning("Read aloud: no voice for \"" + voice + "\"; that language stays silent");
        return;
    }
    Speak(text, voice);
}

// ---- Speech ----------------------------------------------------------------------------------

struct Speech::Shared {
    struct Request {
        std::uint64_t id;
        std::string text;
        std::string voice;
    };

    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    std::optional<Request> pending;
    bool working = false;
    // Results posted to the main thread and not yet run.
    int posted = 0;
    // Raised by each Cancel; a request carries the value it found. If text 4 is being synthesized
    // when the next Say makes this 5, text 4 is stale.
    std::uint64_t latest = 0;
    // The owner, for results that reach the main thread; cleared (on the main thread) when the
    // owner goes, so a result posted just before then does nothing.
    Speech* owner = nullptr;
    std::thread worker;
};

Speech::Speech(std::unique_ptr<SpeechSynthesizer> synthesizer, World& world)
    : Speaker(world.log()), synthesizer_(std::move(synthesizer)), world_(world), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
    // The worker and the posted results hold Shared by their own pointer, since a result may run
    // after the Speech is gone. The synthesizer is a raw pointer, valid because the destructor
    // joins the worker before the members go.
    std::shared_ptr<Shared> shared = shared_;
    SpeechSynthesizer* synth = synthesizer_.get();
    MainThreadQueue* queue = &world.mainThread();
    shared_->worker = std::thread([shared, synth, queue] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&] { return shared->quit || shared->pending; });
            if (shared->quit) return;
            Shared::Request request = std::move(*shared->pending);
            shared->pending.reset();
            shared->working = true;
            // Synthesis runs unlocked: Say need not wait for it, and stale takes this same mutex,
            // which is not recursive.
            lock.unlock();
            auto stale = [&shared, id = request.id] {
                std::lock_guard guard(shared->mutex);
                return shared->quit || shared->latest != id;
            };
            std::vector<std::int16_t> pcm = synth->Synthesize(request.text, request.voice, stale);
            lock.lock();
            // Cleared in the same locked stretch that raises posted, so idle cannot see a gap
            // between the two.
            shared->working = false;
            // Posting under the lock: once the owner has asked the worker to quit, nothing more
            // reaches the queue.
            if (!shared->quit && shared->latest == request.id && !pcm.empty()) {
                ++shared->posted;
                queue->Post([shared, id = request.id, pcm = std::move(pcm)]() mutable {
                    {
                        // The lock ends with this block because Play takes the mutex again.
                        std::lock_guard guard(shared->mutex);
                        --shared->posted;
                    }
                    if (shared->owner) shared->owner->Play(id, std::move(pcm));
                });
            }
        }
    });
}

Speech::~Speech() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quit = true;
        shared_->owner = nullptr;
    }
    shared_->wake.notify_all();
    // Waits for a synthesis in progress to return; stale now answers true, so one that polls it
    // can stop early.
    shared_->worker.join();
}

Speech& Speech::Install(World& world, std::unique_ptr<SpeechSynthesizer> synthesizer) {
    return static_cast<Speech&>(Speaker::Install(world, std::make_unique<Speech>(std::move(synthesizer), world)));
}

Speech* Speech::Of(const World& world) { return dynamic_cast<Speech*>(Speaker::Of(world)); }

void Speech::Cancel() {
    {
        std::lock_guard lock(shared_->mutex);
        ++shared_->latest;
        shared_->pending.reset();
    }
    StopVoice();
}

void Speech::Speak(const std::string& text, const std::string& voice) {
    {
        std::lock_guard lock(shared_->mutex);
        // Uses the number the Cancel in Say has just set, and replaces any request still in the
        // slot.
        shared_->pending = Shared::Request{shared_->latest, text, voice};
    }
    shared_->wake.notify_one();
}

bool Speech::idle() const {
    std::lock_guard lock(shared_->mutex);
    return !shared_->pending && !shared_->working && shared_->posted == 0;
}

void Speech::Play(std::uint64_t request, std::vector<std::int16_t> pcm) {
    {
        std::lock_guard lock(shared_->mutex);
        // A newer Say or a Stop may have come after the result was posted.
        if (request != shared_->latest) return;
    }
    // Stops the old voice before the next line destroys the clip it was started from.
    StopVoice();
    clip_ = AudioClip::FromPcm16("speech", synthesizer_->sampleRate(), pcm);
    if (AudioSystem* audio = world_.Service<AudioSystem>()) voice_ = audio->Play(*clip_, 1.0f, false);
}

void Speech::StopVoice() {
    if (voice_ == 0) return;
    if (AudioSystem* audio = world_.Service<AudioSystem>()) audio->Stop(voice_);
}

}  // namespace engine
