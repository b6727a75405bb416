#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples, bool loops)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), loops_(loops) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': the sample rate must be positive");
}

std::unique_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate,
                                                const std::vector<std::int16_t>& samples, bool loops) {
    std::vector<float> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](std::int16_t s) { return float(s) / 32768.0f; });
    return std::make_unique<AudioClip>(std::move(name), sampleRate, std::move(converted), loops);
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        return std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace engine
