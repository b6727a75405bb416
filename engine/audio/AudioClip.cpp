/*
 * Holds a clip's 16-bit samples and converts them from and to floats. A pending clip starts with
 * just a sample count and a finish function; either Complete is called from outside, or the first
 * read through pcm() runs Finish, which calls that function and relies on it to call Complete.
 * Both routes empty finish_, so the function can't run twice.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

std::vector<std::int16_t> Quantise(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) { return AudioClip::ToPcm16(s); });
    return out;
}

}  // namespace

std::int16_t AudioClip::ToPcm16(float sample) {
    // Clamping first keeps the product within 16 bits, and lround takes halves away from zero: 0.5
    // gives 16383.5 and so 16384, while -2 gives -32767.
    return std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& samples, bool loops)
    : AudioClip(std::move(name), sampleRate, Quantise(samples), loops) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples, bool loops)
    : name_(std::move(name)), sampleRate_(sampleRate), pcm_(std::move(samples)), loops_(loops) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip '" + name_ + "': the sample rate must be positive");
}

std::unique_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, std::vector<std::int16_t> samples,
                                                bool loops) {
    return std::make_unique<AudioClip>(std::move(name), sampleRate, std::move(samples), loops);
}

std::unique_ptr<AudioClip> AudioClip::Pending(std::string name, int sampleRate, std::size_t sampleCount, bool loops,
                                              std::function<void(AudioClip&)> finish) {
    auto clip = std::make_unique<AudioClip>(std::move(name), sampleRate, std::vector<std::int16_t>{}, loops);
    clip->pendingCount_ = sampleCount;
    clip->finish_ = std::move(finish);
    return clip;
}

void AudioClip::Complete(const std::vector<float>& samples) { Complete(Quantise(samples)); }

void AudioClip::Complete(std::vector<std::int16_t> samples) {
    // While Finish runs, finish_ is already empty and pending() is false, so finishing_ is what
    // lets the samples in. Clearing both below turns a second Complete into a no-op.
    if (!pending() && !finishing_) return;
    finish_ = nullptr;
    finishing_ = false;
    pcm_ = std::move(samples);
}

void AudioClip::Finish() const {
    // Taken out first, so a finish function that reads the clip does not come back here.
    auto finish = std::move(finish_);
    // A moved-from std::function is left unspecified, so it is emptied explicitly.
    finish_ = nullptr;
    finishing_ = true;
    finish(const_cast<AudioClip&>(*this));
    // Shuts out a late Complete when the function returned without calling it.
    finishing_ = false;
}

std::vector<float> AudioClip::samples() const {
    const auto& kept = pcm();
    std::vector<float> out(kept.size());
    std::transform(kept.begin(), kept.end(), out.begin(), [](std::int16_t s) { return float(s) / 32767.0f; });
    return out;
}

}  // namespace engine
