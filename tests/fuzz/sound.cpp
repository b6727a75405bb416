// Sound descriptions: a document the synthesizer refuses says where and why; one it accepts
// gives samples a clip can play, within full scale.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/audio/Synthesizer.h"
#include "tests/fuzz/common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return -1;
    try {
        engine::SynthesizedSound sound = engine::SynthesizeSound(doc);
        FUZZ_CHECK(sound.sampleRate >= 8000 && sound.sampleRate <= 96000);
        FUZZ_CHECK(!sound.samples.empty());
        FUZZ_CHECK(sound.samples.size() <= std::size_t(60.0 * sound.sampleRate) + 1);
        for (float s : sound.samples) FUZZ_CHECK(std::isfinite(s) && std::abs(s) <= 1.0f);
    } catch (const engine::SoundDescriptionError& e) {
        FUZZ_CHECK(!e.reason().empty());
        FUZZ_CHECK(e.path().empty() || e.path().front() == '/');
    }
    return 0;
}
