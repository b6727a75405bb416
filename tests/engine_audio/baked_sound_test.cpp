/*
 * Puts a sound description and a baked file of the same base name into a temporary folder and
 * checks which of the two LoadSounds goes by. The hash stored with the baked samples ties them to
 * their description: another hash, or a shortened file, sends the loader back to synthesis. A
 * second test writes and reads a baked file directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/BakedSound.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const nlohmann::json kBeep = nlohmann::json::parse(
    R"({"volume": 0.5, "layers": [{"wave": "sine", "notes": [{"pitch": 440, "start": 0, "duration": 0.05}]}]})");

// The temporary stream closes at the end of the statement, so the file is complete on return.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The loader plays a baked clip only when it was made from the very description beside it: a
// stale or damaged one is ignored and the sound synthesized as before.
TEST(BakedSounds, AreUsedOnlyForTheDescriptionTheyWereMadeFrom) {
    testsupport::TempFolder folder;
    // Written indented, while the cases hash the compact dump, so a match shows that layout does
    // not count.
    Write(folder.path() / "beep.json", kBeep.dump(2));
    const SynthesizedSound real = SynthesizeSound(kBeep);
    // A recognisable stand-in: silence of another length at another rate.
    const SynthesizedSound marker{8000, std::vector<float>(123, 0.0f), false};

    struct Case {
        const char* what;
        std::uint64_t hash;
        bool truncate;
        bool used;
    } cases[] = {
        {"made from this description", DescriptionHash(kBeep.dump()), false, true},
        {"made from another description", DescriptionHash(kBeep.dump()) ^ 1, false, false},
        {"cut short", DescriptionHash(kBeep.dump()), true, false},
    };
    for (const Case& c : cases) {
        const fs::path baked = folder.path() / "beep.pcm";
        WriteBakedSound(baked, c.hash, marker);
        // The hash stays right here, so only the missing 10 bytes can cause the rejection.
        if (c.truncate) fs::resize_file(baked, fs::file_size(baked) - 10);
        Log log;
        auto clips = LoadSounds(folder.path(), log);
        ASSERT_EQ(clips.count("beep"), 1u) << c.what;
        const AudioClip& clip = *clips["beep"];
        EXPECT_EQ(clip.sampleRate(), c.used ? 8000 : real.sampleRate) << c.what;
        EXPECT_EQ(clip.sampleCount(), c.used ? 123u : real.samples.size()) << c.what;
        EXPECT_TRUE(log.Captured().entries.empty()) << c.what;
    }
}

TEST(BakedSounds, KeepTheSoundTo16BitPrecision) {
    testsupport::TempFolder folder;
    const SynthesizedSound sound = SynthesizeSound(kBeep);
    // The loop flag is set to true whatever the sound says, to show that it survives. The 7 only
    // has to match on reading.
    WriteBakedSound(folder.path() / "beep.pcm", 7, {sound.sampleRate, sound.samples, true});
    auto back = ReadBakedSound(folder.path() / "beep.pcm", 7);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->loops);
    ASSERT_EQ(back->samples.size(), sound.samples.size());
    // The tolerance is slightly wider than one 16-bit step, 1/32767.
    for (std::size_t i = 0; i < sound.samples.size(); ++i) ASSERT_NEAR(back->samples[i], sound.samples[i], 1.0 / 32000) << i;
    EXPECT_FALSE(ReadBakedSound(folder.path() / "missing.pcm", 7));
}

}  // namespace
}  // namespace engine
