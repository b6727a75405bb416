/*
 * Saves a synthesized sound as a fixed header followed by raw 16-bit samples, and loads it back.
 * The writer stores the description's hash, and the reader gives the sound only when the caller's
 * hash matches, so both sides must hash the same text. Header and samples are copied as they lie
 * in memory, with no conversion of byte order.
 */
#include "engine/audio/BakedSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// 16-bit samples: half the download of floats, and what the clips are played at anyway.
constexpr char magic[8] = {'F', 'S', 'P', 'C', 'M', '2', 0, 0};
// More than ten minutes at 48 kHz is not a sound this game makes: a larger count is damage.
constexpr std::uint64_t maxSamples = 48000ull * 600;

// Any change of field order or type changes the file format. The fields take 8 + 8 + 4 + 4 + 8 =
// 32 bytes.
struct Header {
    char magic[8];
    std::uint64_t hash;
    std::int32_t sampleRate;
    std::int32_t loops;
    std::uint64_t count;
};

}  // namespace

std::uint64_t DescriptionHash(std::string_view text) {
    // FNV-1a: the same on every platform, unlike std::hash.
    std::uint64_t h = 1469598103934665603ull;
    // Reading as unsigned char keeps bytes from 0x80 up from being sign-extended, which would
    // change the hash where char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void WriteBakedSound(const std::filesystem::path& file, std::uint64_t descriptionHash, const SynthesizedSound& sound) {
    Header header{};
    std::memcpy(header.magic, magic, sizeof magic);
    header.hash = descriptionHash;
    header.sampleRate = sound.sampleRate;
    header.loops = sound.loops ? 1 : 0;
    header.count = sound.samples.size();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    std::vector<std::int16_t> pcm(sound.samples.size());
    // Clamping first makes the product fit 16 bits: 1.5 is stored as 32767, -1 as -32767 and 0.5
    // as 16384.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(sound.samples[i], -1.0f, 1.0f) * 32767.0f));
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(std::int16_t)));
    // Closing flushes the last bytes, so the check after it catches a failure there too.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

std::optional<SynthesizedSound> ReadBakedSound(const std::filesystem::path& file, std::uint64_t descriptionHash) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // The count is checked before it sizes the buffer, so a damaged header cannot ask for more
    // than 28,800,000 samples.
    if (std::memcmp(header.magic, magic, sizeof magic) != 0 || header.hash != descriptionHash || header.sampleRate <= 0 ||
        header.count > maxSamples)
        return std::nullopt;
    SynthesizedSound sound;
    sound.sampleRate = header.sampleRate;
    sound.loops = header.loops != 0;
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(header.count));
    if (!in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(std::int16_t))))
        return std::nullopt;
    sound.samples.resize(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) sound.samples[i] = pcm[i] / 32767.0f;
    return sound;
}

}  // namespace engine
