#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound asset: mono PCM at a sample rate. Loaded once into the content library and referenced
// through Ref<AudioClip>, so a clip that was unloaded reads as absent. The samples are fixed once
// the clip has been played: a backend keeps its own converted copy.
class AudioClip final : public Object {
public:
    // Float samples in [-1, 1].
    AudioClip(std::string name, int sampleRate, std::vector<float> samples, bool loops = false);
    // 16-bit samples, converted to float.
    static std::unique_ptr<AudioClip> FromPcm16(std::string name, int sampleRate,
                                                const std::vector<std::int16_t>& samples, bool loops = false);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Seconds.
    double length() const { return sampleRate_ > 0 ? double(samples_.size()) / sampleRate_ : 0.0; }
    // Authored to repeat seamlessly (music); a source decides whether it actually loops.
    bool loops() const { return loops_; }

    // The samples as 16-bit PCM, clamped to full scale.
    std::vector<std::int16_t> ToPcm16() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
    bool loops_;
};

}  // namespace engine
