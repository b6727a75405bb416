/*
 * Checks that sound descriptions in JSON turn into the right samples and that bad ones are refused
 * with a path and a reason. The shipped sounds are loaded once into a shared clip map and log
 * capture, which the first tests read for level, quiet ends and loop joins. Further tests hand
 * small descriptions straight to SynthesizeClip and compare sample ranges with times worked out at
 * 44100 samples a second. The last group writes files to a temporary folder and goes through
 * LoadSounds, where a bad description becomes a logged error and its clip is left out. A log has
 * to be capturing before the load it is checked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/audio/SoundLoader.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "tests/support/TypeSwap.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Built from this source file's own path, two folders up from tests/engine_audio, so the source
// tree must still be in place when the test runs.
const fs::path kShippedSounds = fs::path(__FILE__).parent_path() / ".." / ".." / "content" / "sounds";

// Largest absolute sample in the half-open range from `from` to `to`, with `to` cut to the clip's
// size. An empty range, or one wholly past the end, gives 0, so a silence check proves nothing
// unless the clip is known to be long enough. A NaN never replaces the peak, because comparing
// with it is false; finiteness needs a check of its own.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return std::sqrt(sum / double(s.size()));
}

// Synthesized once for every test that reads them.
struct Shipped {
    // The initializer starts the capture and the body loads afterwards, so errors from the load
    // are recorded. `log` must stay declared ahead of `lines`, because members are initialized in
    // order of declaration and `lines` points into it.
    Shipped() : lines(&log.Captured()) { clips = LoadSounds(kShippedSounds, log); }
    Log log;
    const CaptureLogSink* lines;
    std::map<std::string, std::unique_ptr<AudioClip>> clips;
};

// The static is built on the first call, so whichever test runs first pays for the synthesis. It
// is handed out as const because the tests share it.
const Shipped& ShippedOnce() {
    static const Shipped shipped;
    return shipped;
}

TEST(ShippedSounds, EverySoundSynthesizesCleanly) {
    const auto& lines = *ShippedOnce().lines;
    const auto& clips = ShippedOnce().clips;
    // The message is evaluated only when the check fails, and then there is at least one entry for
    // front() to return.
    EXPECT_EQ(lines.entries.size(), 0u) << lines.entries.front().text;

    for (const char* name : {"click", "right", "wrong", "multiplier_up", "multiplier_lost", "tick", "round_start",
                             "round_end", "sheet_chosen", "music_menu", "music_round"}) {
        SCOPED_TRACE(name);
        // Guards the at() below. An ASSERT ends the whole test, so the names after a missing one
        // are not checked in that run.
        ASSERT_TRUE(clips.count(name));
        const AudioClip& clip = *clips.at(name);
        const auto& s = clip.samples();
        ASSERT_FALSE(s.empty());
        EXPECT_GT(Peak(s), 0.05f) << "audible";
        EXPECT_LE(Peak(s), 1.0f) << "no clipping";
        // Peak skips NaN, so the two level checks above would pass a clip that holds some.
        for (float v : s) ASSERT_TRUE(std::isfinite(v));
        EXPECT_LT(std::abs(s.front()), 0.02f) << "starts without a click";
        EXPECT_LT(std::abs(s.back()), 0.02f) << "ends without a click";
    }
}

TEST(ShippedSounds, MusicLoopsSeamlesslyAndSitsBelowTheEffects) {
    const auto& clips = ShippedOnce().clips;
    for (const char* name : {"music_menu", "music_round"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clips.count(name));
        const AudioClip& music = *clips.at(name);
        EXPECT_TRUE(music.loops());
        EXPECT_GE(music.length(), 16.0);
        EXPECT_LE(music.length(), 30.0);
        // The jump from the last sample back to the first is no bigger than a step within the music.
        const auto& s = music.samples();
        // On repeat the last sample is followed directly by the first, so this difference is the
        // step heard at the join.
        float join = std::abs(s.front() - s.back());
        EXPECT_LT(join, 0.02f);
        // Compares the level over the whole clip and not the peaks, so one short loud note in the
        // music weighs little. A missing effect makes at() throw, which fails the test.
        for (const char* effect : {"right", "wrong", "round_start", "round_end"})
            EXPECT_LT(Rms(s), Rms(clips.at(effect)->samples())) << effect;
    }
}

// A description, and where and why it must be refused.
struct BadDescription {
    const char* json;
    // JSON pointer to the offending node, with indexes from zero; empty means the document as a
    // whole.
    const char* path;
    // A piece of the message that must occur somewhere in it, not the full text.
    const char* reason;
};

class BadDescriptions : public ::testing::TestWithParam<BadDescription> {};

TEST_P(BadDescriptions, AreRefusedWithTheirPathAndReason) {
    const BadDescription& c = GetParam();
    try {
        SynthesizeClip(json::parse(c.json), "bad");
        // FAIL returns from the test, so an accepted description never reaches the checks below.
        // An exception of another type passes the handler by, and gtest reports it as a failure.
        FAIL() << "accepted " << c.json;
    } catch (const SoundDescriptionError& e) {
        EXPECT_EQ(e.path(), c.path);
        EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    }
}

// Paths count from zero while reasons count the notes of a sequence from one: in "C4 E4 Q9/2" the
// bad note is "note 3". A missing duration is reported at the note that lacks it, a missing length
// at the path where it would stand, and an unknown key at its own path. Several rows also have
// empty notes, yet expect the complaint about the wave, envelope or volume, so those checks must
// win over "makes no sound".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptions,
    ::testing::Values(
        BadDescription{R"([1, 2])", "", "expected an object"},
        BadDescription{R"({"notes": [{"pitch": "H4", "duration": 1}]})", "/notes/0/pitch", "not a note name"},
        BadDescription{R"({"layers": [{"notes": [{"pitch": "C4", "duration": 1}]}, {"notes": [{"pitch": "C#", "duration": 1}]}]})",
                       "/layers/1/notes/0/pitch", "not a note name"},
        BadDescription{R"({"notes": [{"pitch": "C4"}]})", "/notes/0", "needs a duration"},
        BadDescription{R"({"notes": [{"pitch": 5, "duration": 1}]})", "/notes/0/pitch", "outside"},
        BadDescription{R"({"wave": "organ", "notes": []})", "/wave", "unknown wave"},
        BadDescription{R"({"envelope": {"atack": 0.1}, "notes": []})", "/envelope/atack", "unknown key"},
        BadDescription{R"({"volume": 2, "notes": []})", "/volume", "outside 0 to 1"},
        BadDescription{R"({"loop": true, "notes": [{"pitch": "C4", "duration": 1}]})", "/length", "needs a length"},
        BadDescription{R"({"layers": [{"sequence": "C4 E4 Q9/2"}]})", "/layers/0/sequence", "note 3 \"Q9/2\""},
        BadDescription{R"({"sequence": "C4/0 E4"})", "/sequence", "positive"},
        // A note longer than any clip, cut by "length": once a cast past size_t's range, and
        // gigabytes of samples rendered before the cut.
        BadDescription{R"({"length": 1, "sequence": "C4/1e300"})", "/sequence", "at most 60 seconds"},
        BadDescription{R"({"tempo": 20, "length": 1, "step": 480, "gate": 1, "sequence": "C4"})", "/sequence",
                       "note 1 \"C4\": a note is at most 60 seconds long"},
        BadDescription{R"({"wave": "sine", "sequence": "x x"})", "/sequence", "noise hit"},
        BadDescription{R"({"duty": 0.3, "sequence": "C4"})", "/duty", "square"},
        BadDescription{R"({"wave": "noise"})", "", "needs \"notes\" or a \"sequence\""},
        BadDescription{R"({"notes": []})", "", "makes no sound"},
        BadDescription{R"({"layers": [{"sequence": "C4+E4+G4+C5"}, {"sequence": "C4+E4+G4+C5"}]})", "/layers",
                       "full scale"}));

// Every node of every shipped description given another JSON type: each is refused with the
// description error at that node's path, never with another exception (which the sound loader
// would not turn into a report). A "comment" may hold anything.
TEST(BadDescriptions, AWrongTypeAnywhereIsRefusedAtItsPath) {
    for (const auto& entry : fs::directory_iterator(kShippedSounds)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const json shipped = json::parse(in);
        testsupport::ForEveryTypeSwap(shipped, [&](const json& doc, const json::json_pointer& at) {
            SCOPED_TRACE(at.to_string() + " := " + doc[at].dump());
            // Matches anywhere in the pointer, so nodes nested beneath a comment are skipped along
            // with the comment itself.
            if (at.to_string().find("/comment") != std::string::npos) return;
            try {
                SynthesizeSound(doc);
                // Does not return or throw, so the remaining swaps are still tried and one run
                // lists all that were accepted.
                ADD_FAILURE() << "accepted";
            } catch (const SoundDescriptionError& e) {
                EXPECT_EQ(e.path(), at.to_string()) << e.reason();
            } catch (const std::exception& e) {
                // Handlers are tried in order, so this broad one has to stay behind the one for
                // the description error.
                ADD_FAILURE() << "escaped: " << e.what();
            }
        });
    }
}

TEST(Synthesizer, NoteNamesAndNumbersGiveTheirPitch) {
    struct Case {
        const char* name;
        double hz;
    };
    // Equal temperament from A4 = 440 Hz, a factor of 2^(1/12) for each semitone. C4 lies nine
    // semitones below: 440 * 2^(-9/12) = 261.626. C#5 and Db5 are the same key, four above: 440 *
    // 2^(4/12) = 554.365. "a2" shows that a small letter is accepted.
    for (Case c : {Case{"A4", 440.0}, Case{"A5", 880.0}, Case{"C4", 261.626}, Case{"C#5", 554.365},
                   Case{"Db5", 554.365}, Case{"Bb3", 233.082}, Case{"a2", 110.0}})
        EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01) << c.name;
    // In turn: nothing at all, no octave, a letter outside the scale, an accidental without an
    // octave, a two-digit octave, a negative octave and a trailing character.
    for (const char* bad : {"", "A", "H4", "A#", "C10", "C-1", "A4x"}) EXPECT_THROW(NoteFrequency(bad), std::invalid_argument) << bad;

    // The sound itself: count the upward zero crossings of one held second.
    for (json pitch : {json("A4"), json(300)}) {
        // A sustain of 1 keeps the note at full level while it is held, so the wave goes on
        // crossing zero for the whole second.
        auto clip = SynthesizeClip({{"envelope", {{"sustain", 1}}}, {"notes", {{{"pitch", pitch}, {"duration", 1}}}}}, "tone");
        const auto& s = clip->samples();
        int crossings = 0;
        // A tone crosses upward once per cycle, so the count over one second is its frequency. A
        // cycle that begins at sample 0 has no sample before it to compare with, which can leave
        // the count one short; the tolerance of 1 below covers that.
        for (std::size_t i = 1; i < std::size_t(clip->sampleRate()); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
        double expected = pitch.is_string() ? 440 : 300;
        EXPECT_NEAR(crossings, expected, 1) << pitch;
    }
}

TEST(Synthesizer, TimesInBeatsRestsAndLength) {
    // 120 beats a minute: a beat is half a second.
    auto clip = SynthesizeClip(json::parse(R"({"tempo": 120, "length": 4,
        "envelope": {"release": 0.01}, "sequence": "C5/1 r/2 C5/1", "gate": 0.5})"), "beats");
    ASSERT_EQ(clip->sampleRate(), 44100);
    // Four beats of half a second; the length is given in beats here, not in seconds.
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
    const auto& s = clip->samples();
    // With a gate of 0.5 the one-beat note is held for a quarter of a second, 0.25 * 44100 = 11025
    // samples.
    EXPECT_GT(Peak(s, 0, 11025), 0.3f) << "first note";
    // The release adds 0.01 s, or 441 samples, so the first note is over by about 11466, well
    // before 14000. The last note starts at beat 3, 1.5 * 44100 = 66150. Exactly zero is expected
    // in between, not just a low level.
    EXPECT_EQ(Peak(s, 14000, 66150), 0.0f) << "the rest is silent";
    EXPECT_GT(Peak(s, 66150, 77175), 0.3f) << "last note, on beat 3";
}

TEST(Synthesizer, ALoopCarriesItsTailRoundToTheStart) {
    // One description for both clips, so the loop flag is the sole difference between them.
    auto describe = [](bool loop) {
        return json{{"length", 1.0}, {"loop", loop}, {"envelope", {{"sustain", 1}, {"release", 0.01}}},
                    {"notes", {{{"pitch", "A4"}, {"start", 0.9}, {"duration", 0.3}}}}};
    };
    auto looped = SynthesizeClip(describe(true), "looped");
    auto cut = SynthesizeClip(describe(false), "cut");
    ASSERT_EQ(looped->sampleCount(), 44100u);
    // The note runs from 0.9 s to 1.2 s in a clip of 1 s, so 0.2 s, or 8820 samples, comes round
    // to the start. The 8000 samples read here lie within that tail.
    EXPECT_GT(Peak(looped->samples(), 0, 8000), 0.9f) << "the note rings on at the start";
    // Without the loop nothing sounds before 0.9 s, and the part past the end is dropped.
    EXPECT_EQ(Peak(cut->samples(), 0, 8000), 0.0f);
    EXPECT_EQ(cut->samples().back(), 0.0f) << "a note cut by the length fades out";
    EXPECT_TRUE(looped->loops());
}

TEST(Synthesizer, TheSameDescriptionGivesTheSameSound) {
    json d = json::parse(R"({"layers": [{"wave": "noise", "lowpass": 3000, "sequence": "x/0.1 2000/0.1", "repeat": 3},
        {"wave": "square", "vibrato": {"rate": 6}, "slide": 3, "sequence": "C4 E4"}, {"wave": "saw", "notes": [{"pitch": ["C3", "G3"], "duration": 0.3}]}],
        "volume": 0.3})");
    // Compares the floats exactly. The noise layer must therefore give the same values on each
    // run, and the clip's name must have no influence on the sound.
    EXPECT_EQ(SynthesizeClip(d, "a")->samples(), SynthesizeClip(d, "b")->samples());
}

class SoundFolder : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side apart. Tests within one process
    // get the same path, so each has to leave it removed for the next.
    SoundFolder() : folder(fs::temp_directory_path() / ("fs_sounds_" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        log.Captured();  // the capture starts with its first use
    }
    ~SoundFolder() override { fs::remove_all(folder); }
    // The stream is a temporary, so the file is flushed and closed before Write returns and a load
    // right after it sees the full text.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

    fs::path folder;
    Log log;
};

TEST_F(SoundFolder, ABrokenFileIsReportedAndLeftOut) {
    Write("good.json", R"({"notes": [{"pitch": "C5", "duration": 0.1}]})");
    Write("typo.json", R"({"notes": [{"pitch": "C5", "duraton": 0.1}]})");
    Write("torn.json", R"({"notes": [)");
    Write("readme.txt", "not a sound");

    auto clips = LoadSounds(folder, log);
    // Clips are keyed by file name without the extension. The text file yields neither a clip nor
    // an error, which is why two errors are expected below and not three.
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips.at("good")->name(), "good");

    const auto& lines = log.Captured();
    EXPECT_EQ(lines.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(lines.Contains(LogLevel::Error, (folder / "typo.json").string() + ": /notes/0/duraton: unknown key"));
    // Text that does not parse has no node to point at, so the error stands at the root, "/".
    EXPECT_TRUE(lines.Contains(LogLevel::Error, (folder / "torn.json").string() + ": /: not valid JSON"));
}

TEST_F(SoundFolder, SharedSoundsGiveEveryLoadItsOwnFullClipsAndItsOwnErrors) {
    Write("good.json", R"({"notes": [{"pitch": "C5", "duration": 0.1}]})");
    // Same content under another name: a shared sound must not bring the first file's clip name
    // with it.
    Write("same.json", R"({"notes": [{"pitch": "C5", "duration": 0.1}]})");
    Write("typo.json", R"({"notes": [{"pitch": "C5", "duraton": 0.1}]})");
    // Loaded before sharing is switched on, as the reference for the samples below. It also logs
    // the typo once.
    const auto unshared = LoadSounds(folder, log);
    ShareSynthesizedSounds(true);
    auto first = LoadSounds(folder, log);
    auto second = LoadSounds(folder, log);
    // The switch applies to the whole process, so it goes back off before the checks and later
    // tests load without sharing.
    ShareSynthesizedSounds(false);

    for (const auto* clips : {&first, &second}) {
        ASSERT_EQ(clips->size(), 2u);
        for (const char* name : {"good", "same"}) {
            EXPECT_EQ(clips->at(name)->name(), name);
            EXPECT_EQ(clips->at(name)->samples(), unshared.at("good")->samples()) << name;
        }
    }
    // Equal samples, but separate clip objects for each load.
    EXPECT_NE(first.at("good").get(), second.at("good").get());
    // One unshared and two shared loads, one error from each: a description that failed must be
    // reported again when sharing is on.
    EXPECT_EQ(log.Captured().Count(LogLevel::Error), 3u) << "the typo, once per load";
}

TEST_F(SoundFolder, AMissingFolderIsOneError) {
    // An absent folder gives an empty map and a logged error instead of an exception.
    auto clips = LoadSounds(folder / "nowhere", log);
    EXPECT_TRUE(clips.empty());
    EXPECT_EQ(log.Captured().Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
