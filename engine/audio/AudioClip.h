#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound asset: mono 16-bit PCM at a sample rate, the form the device plays (half the memory
// of float samples, and no different to the ear). Loaded once into the content library and
// referenced through Ref<AudioClip>, so a clip that was unloaded reads as absent. The samples are
// fixed once the clip has been played: a backend keeps its own converted copy.
class AudioClip final : public Object {
public:
    // Float samples in [-1, 1], kept as 16-bit (clamped to full scale).
    AudioClip(std::string name, int sampleRate, const std::vector<float>& samples, bool loops = false);
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples, bool loops = false);
    static std::unique_ptr<AudioClip> FromPcm16(std::string name, int sampleRate, std::vector<std::int16_t> samples,
                                                bool loops = false);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // The samples as kept.
    const std::vector<std::int16_t>& pcm() const { return pcm_; }
    // The samples as floats in [-1, 1] (a copy).
    std::vector<float> samples() const;
    std::size_t sampleCount() const { return pcm_.size(); }
    // Seconds.
    double length() const { return sampleRate_ > 0 ? double(pcm_.size()) / sampleRate_ : 0.0; }
    // Authored to repeat seamlessly (music); a source decides whether it actually loops.
    bool loops() const { return loops_; }

    // The samples as 16-bit PCM (a copy).
    std::vector<std::int16_t> ToPcm16() const { return pcm_; }
    // The 16-bit sample nearest to a float one, clamped to full scale.
    static std::int16_t ToPcm16(float sample);

private:
    std::string name_;
    int sampleRate_;
    std::vector<std::int16_t> pcm_;
    bool loops_;
};

}  // namespace engine
