#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/services/Speaker.h"

namespace engine {

class AudioClip;
class Log;
class MainThreadQueue;
class World;

// Turns text into speech. HasVoice may be called from any thread; Synthesize runs on the speech
// worker only, one call at a time, so an implementation over a library with global state needs
// no lock of its own.
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;
    // Whether a voice exists for the language code ("en", "de").
    virtual bool HasVoice(const std::string& voice) const = 0;
    virtual int sampleRate() const = 0;
    // Mono 16-bit PCM at sampleRate(); empty when it fails. Polls `stale` and may stop early
    // once it says the text is no longer wanted.
    virtual std::vector<std::int16_t> Synthesize(const std::string& text, const std::string& voice,
                                                 const std::function<bool()>& stale) = 0;
};

// Has no voice: headless runs, and a system without speech.
class NullSynthesizer final : public SpeechSynthesizer {
public:
    bool HasVoice(const std::string&) const override { return false; }
    int sampleRate() const override { return 22050; }
    std::vector<std::int16_t> Synthesize(const std::string&, const std::string&,
                                         const std::function<bool()>&) override {
        return {};
    }
};

// For tests: has the voices it is given, writes down every text handed to it with its voice
// ("de: 6 mal 7"), and answers with a short tone so that playback can be followed.
class RecordingSynthesizer final : public SpeechSynthesizer {
public:
    explicit RecordingSynthesizer(std::set<std::string> voices) : voices_(std::move(voices)) {}
    bool HasVoice(const std::string& voice) const override { return voices_.count(voice) > 0; }
    int sampleRate() const override { return 8000; }
    std::vector<std::int16_t> Synthesize(const std::string& text, const std::string& voice,
                                         const std::function<bool()>& stale) override;
    std::vector<std::string> texts() const;
    // Synthesize waits until released while held: lets a test hand in a newer text while an
    // older one is being synthesized. Released when the synthesizer is destroyed.
    void Hold(bool held);

private:
    std::set<std::string> voices_;
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
    bool held_ = false;
};

// Reads texts aloud: each text is synthesized on a worker thread, never on the frame, and the
// PCM is played through the world's audio at the start of a later frame. A newer text cancels
// one that is still waiting, being synthesized or playing, so only the newest is heard.
class Speech final : public Speaker {
public:
    Speech(std::unique_ptr<SpeechSynthesizer> synthesizer, World& world);
    ~Speech() override;

    // Installs it as the world's speaker.
    static Speech& Install(World& world, std::unique_ptr<SpeechSynthesizer> synthesizer);
    // The world's speaker when it is a Speech; nullptr otherwise.
    static Speech* Of(const World& world);

    bool HasVoice(const std::string& voice) const override { return synthesizer_->HasVoice(voice); }
    // Nothing is waiting for the worker or for its sound to be started.
    bool idle() const;
    // The voice of the last text started; 0 before any.
    VoiceId lastVoice() const { return voice_; }
    // The sound of the last text started (absent before any).
    const AudioClip* lastClip() const { return clip_.get(); }
    SpeechSynthesizer& synthesizer() { return *synthesizer_; }

protected:
    void Cancel() override;
    void Speak(const std::string& text, const std::string& voice) override;

private:
    struct Shared;
    void Play(std::uint64_t request, std::vector<std::int16_t> pcm);
    void StopVoice();

    std::unique_ptr<SpeechSynthesizer> synthesizer_;
    World& world_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<AudioClip> clip_;
    VoiceId voice_ = 0;
};

// espeak-ng's voices; no voice at all when its data cannot be found (one warning then).
std::unique_ptr<SpeechSynthesizer> MakeEspeakSynthesizer(Log& log);

}  // namespace engine
