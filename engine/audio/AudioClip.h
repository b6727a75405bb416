#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound asset: mono 16-bit PCM at a sample rate, the form the device plays (half the memory
// of float samples, and no different to the ear). Loaded once into the content library and
// referenced through Ref<AudioClip>, so a clip that was unloaded reads as absent. The samples are
// fixed once the clip has been played: a backend keeps its own converted copy.
// A clip may also be pending: its samples are still being made (the browser synthesizes its
// sounds between frames) and handed in with Complete. Its rate, length and looping are known
// from the start; whatever asks for the samples themselves first gets them made on the spot by
// the clip's finish function.
class AudioClip final : public Object {
public:
    // Float samples in [-1, 1], kept as 16-bit (clamped to full scale).
    AudioClip(std::string name, int sampleRate, const std::vector<float>& samples, bool loops = false);
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples, bool loops = false);
    static std::unique_ptr<AudioClip> FromPcm16(std::string name, int sampleRate, std::vector<std::int16_t> samples,
                                                bool loops = false);

    // finish is called at most once, and should Complete the clip (a clip it leaves as it was
    // stays empty).
    static std::unique_ptr<AudioClip> Pending(std::string name, int sampleRate, std::size_t sampleCount, bool loops,
                                              std::function<void(AudioClip&)> finish);
    bool pending() const { return bool(finish_); }
    // Fills a pending clip; ignored once it is no longer pending. An empty samples leaves it
    // empty for good (its synthesis failed).
    void Complete(const std::vector<float>& samples);
    void Complete(std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // The samples as kept.
    const std::vector<std::int16_t>& pcm() const { return Settle().pcm_; }
    // The samples as floats in [-1, 1] (a copy).
    std::vector<float> samples() const;
    std::size_t sampleCount() const { return finish_ ? pendingCount_ : pcm_.size(); }
    // Seconds.
    double length() const { return sampleRate_ > 0 ? double(sampleCount()) / sampleRate_ : 0.0; }
    // Authored to repeat seamlessly (music); a source decides whether it actually loops.
    bool loops() const { return loops_; }

    // The samples as 16-bit PCM (a copy).
    std::vector<std::int16_t> ToPcm16() const { return pcm(); }
    // The 16-bit sample nearest to a float one, clamped to full scale.
    static std::int16_t ToPcm16(float sample);

private:
    const AudioClip& Settle() const {
        if (finish_) Finish();
        return *this;
    }
    void Finish() const;

    std::string name_;
    // Mutable for a pending clip only, which its first reader completes.
    int sampleRate_;
    mutable std::vector<std::int16_t> pcm_;
    bool loops_;
    std::size_t pendingCount_ = 0;
    mutable std::function<void(AudioClip&)> finish_;
    mutable bool finishing_ = false;
};

}  // namespace engine
