/*
 * Turns a JSON sound description into samples. Reading comes first and checks the document before
 * a sample is made: ParseDescription builds Layers of Notes with times in seconds and pitches in
 * Hz, and a mistake is thrown as a SoundDescriptionError carrying its JSON path. SoundSynthesis
 * then holds that Description and a resume position. Advance renders and mixes notes in order,
 * applies the master volume, checks the peak and fades the end, returning false when its budget
 * runs out. Take hands the samples over once Advance has returned true. SynthesizeSound runs the
 * whole sequence in one call.
 */
#include "engine/audio/Synthesizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <map>
#include <stdexcept>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {

using nlohmann::json;

// The base class is built before the members, so the message is put together from path and reason
// while both are still intact; only then are they moved into the fields.
SoundDescriptionError::SoundDescriptionError(std::string path, std::string reason)
    : std::runtime_error((path.empty() ? std::string("(document)") : path) + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bounds the clip and the held time of a note, and so the memory asked for: at the highest rate,
// 60 s × 96000 is 5,760,000 samples.
constexpr double kMaxLengthSeconds = 60.0;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release are seconds and sustain is a level from 0 to 1. The level climbs to 1,
// falls to sustain, stays there while the note is held, then drops to silence during release.
struct Envelope {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.15;
};

// Reading has already applied the time unit and the layer's transpose, so synthesis uses these
// values as they are.
struct Note {
    double start = 0;  // seconds
    double held = 0;   // seconds
    std::vector<double> pitches;  // Hz; empty: noise at the default rate
    double volume = 1;
};

struct Layer {
    Wave wave = Wave::Sine;
    double volume = 1;
    Envelope envelope;
    std::vector<double> harmonics;
    double duty = 0.5;
    double lowpass = 0;  // Hz, 0: none
    // In semitones. It is worked into the pitches while reading and plays no part in rendering;
    // slide, also in semitones, is applied during rendering.
    double transpose = 0;
    double slide = 0;
    double vibratoRate = 0;
    double vibratoDepth = 0;
    std::vector<Note> notes;
};

struct Description {
    int sampleRate = 44100;
    double volume = 1;
    // Time values in the document are multiplied by this, apart from the envelope, which is in
    // seconds whatever the tempo.
    double unit = 1;  // seconds per time unit: a beat, or 1
    double length = -1;  // seconds, -1: until the sound has died away
    bool loop = false;
    std::vector<Layer> layers;
};

// ---- reading ---------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& path, std::string reason) {
    throw SoundDescriptionError(path, std::move(reason));
}

// Builds a JSON Pointer, in which "~" is written "~0" and "/" is written "~1". Key "a/b" under
// "/layers/0" becomes "/layers/0/a~1b". The root is the empty path, so its children start with
// "/".
std::string Child(const std::string& path, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return path + "/" + escaped;
}

std::string Child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

void RequireObject(const json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
}

// Needs an object, so callers run RequireObject first. Unknown keys are errors, which makes a
// misspelt setting show up instead of leaving its default in force; "comment" is accepted in
// whichever object is checked.
void CheckKeys(const json& object, const std::string& path, const std::vector<std::string_view>& allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "comment") continue;
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            Fail(Child(path, it.key()), fmt::format("unknown key \"{}\"", it.key()));
    }
}

// The fallback is returned without the range check, so it may lie outside lo to hi. "lowpass"
// depends on this: absent gives 0, meaning no filter, while a written value must be at least 20.
double Number(const json& object, const std::string& path, const char* key, double fallback, double lo, double hi) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    std::string where = Child(path, key);
    if (!it->is_number()) Fail(where, "expected a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) Fail(where, fmt::format("{} is outside {} to {}", v, lo, hi));
    return v;
}

bool Bool(const json& object, const std::string& path, const char* key, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Fail(Child(path, key), "expected true or false");
    return it->get<bool>();
}

bool Parse(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be used up, so "4x" is no number. from_chars also accepts "inf" and
    // "nan", which the isfinite test turns away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Hz from a note name or a number in text ("440"); throws std::invalid_argument.
double PitchFromText(std::string_view text) {
    double hz = 0;
    if (Parse(text, hz)) return hz;
    return NoteFrequency(text);
}

// What a layer allows for its pitches: the shift in semitones, the highest result, and whether a
// noise hit without a pitch may be written.
struct PitchRules {
    double transpose;
    double maxHz;
    bool noise;
};

double CheckedPitch(double hz, const PitchRules& rules, const std::string& path) {
    // Twelve semitones double the frequency, so 440 Hz with transpose 12 becomes 880. The limits
    // apply to the shifted value, the one that will be played.
    double shifted = hz * std::pow(2.0, rules.transpose / 12.0);
    double lo = 20.0;
    // Written as a negated "inside" test so that a NaN, which fails both comparisons, is refused
    // too.
    if (!(shifted >= lo && shifted <= rules.maxHz))
        Fail(path, fmt::format("pitch {:.2f} Hz is outside {} to {} Hz", shifted, lo, rules.maxHz));
    return shifted;
}

std::vector<double> ParsePitch(const json& value, const PitchRules& rules, const std::string& path) {
    std::vector<double> out;
    auto one = [&](const json& v, const std::string& where) {
        if (v.is_number()) {
            out.push_back(CheckedPitch(v.get<double>(), rules, where));
        } else if (v.is_string()) {
            // The catch turns a bad note name into an error with a path. A range failure from
            // CheckedPitch is a runtime_error, not an invalid_argument, and passes through with
            // its own path. Text here must be a note name; numbers as text such as "440" are for
            // sequences.
            try {
                out.push_back(CheckedPitch(NoteFrequency(v.get<std::string>()), rules, where));
            } catch (const std::invalid_argument& e) {
                Fail(where, e.what());
            }
        } else {
            Fail(where, "expected a note name or a frequency in Hz");
        }
    };
    if (value.is_array()) {
        if (value.empty()) Fail(path, "a chord needs at least one pitch");
        for (std::size_t i = 0; i < value.size(); ++i) one(value[i], Child(path, i));
    } else {
        one(value, path);
    }
    return out;
}

void ParseSequence(const json& layerJson, const std::string& path, const PitchRules& rules, double unit, Layer& layer) {
    std::string where = Child(path, "sequence");
    auto it = layerJson.find("sequence");
    if (!it->is_string()) Fail(where, "expected a string of notes");
    std::string text = it->get<std::string>();
    double start = Number(layerJson, path, "start", 0, 0, kMaxLengthSeconds * 8);
    double step = Number(layerJson, path, "step", 1, 1e-3, kMaxLengthSeconds * 8);
    double gate = Number(layerJson, path, "gate", 0.9, 0.01, 1);
    int repeat = int(Number(layerJson, path, "repeat", 1, 1, 256));

    struct Token {
        double length;
        std::vector<double> pitches;
        double volume;
        bool rest;
        bool defaultNoise;
    };
    std::vector<Token> tokens;
    std::size_t pos = 0;
    int index = 0;
    while (pos < text.size()) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        std::size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end == pos) break;
        std::string_view token(text.data() + pos, end - pos);
        pos = end;
        // Bar lines are for the reader: they take no time and are not counted in the note number
        // that error messages give.
        if (token == "|") continue;
        ++index;
        auto bad = [&](const std::string& why) {
            Fail(where, fmt::format("note {} \"{}\": {}", index, token, why));
        };
        Token t{step, {}, 1.0, false, false};
        std::string_view body = token;
        if (auto at = body.find('@'); at != std::string_view::npos) {
            if (!Parse(body.substr(at + 1), t.volume) || t.volume < 0 || t.volume > 1)
                bad("the volume after @ must be a number from 0 to 1");
            body = body.substr(0, at);
        }
        // The length replaces step and does not multiply it: with step 0.5, "C4/2" lasts 2 time
        // units.
        if (auto slash = body.find('/'); slash != std::string_view::npos) {
            if (!Parse(body.substr(slash + 1), t.length) || t.length <= 0)
                bad("the length after / must be a positive number");
            body = body.substr(0, slash);
        }
        // The note is rendered whole before the clip's length cuts it, so it is bounded like a
        // note's "duration": a longer one would ask for samples without end.
        if (t.length * unit > kMaxLengthSeconds)
            bad(fmt::format("a note is at most {} seconds long", kMaxLengthSeconds));
        if (body == "r" || body == "-") {
            t.rest = true;
        } else if (body == "x") {
            if (!rules.noise) bad("\"x\" is a noise hit; this layer is not noise");
            t.defaultNoise = true;
        } else {
            std::size_t from = 0;
            // The "<=" lets an empty part through to PitchFromText, which rejects it. "C4+" leaves
            // from equal to the size, and "/2" leaves an empty body; with "<" both would pass
            // without an error.
            while (from <= body.size()) {
                std::size_t plus = body.find('+', from);
                std::string_view part = body.substr(from, plus == std::string_view::npos ? std::string_view::npos : plus - from);
                double hz = 0;
                try {
                    hz = PitchFromText(part);
                } catch (const std::invalid_argument& e) {
                    bad(e.what());
                }
                // The same shift and limits as CheckedPitch, but reported through bad so the
                // message names the token within the string.
                double shifted = hz * std::pow(2.0, rules.transpose / 12.0);
                if (!(shifted >= 20.0 && shifted <= rules.maxHz))
                    bad(fmt::format("pitch {:.2f} Hz is outside 20 to {} Hz", shifted, rules.maxHz));
                t.pitches.push_back(shifted);
                if (plus == std::string_view::npos) break;
                from = plus + 1;
            }
        }
        tokens.push_back(std::move(t));
    }
    if (tokens.empty()) Fail(where, "the sequence has no notes");

    // The time runs on across repeats, so start delays just the first pass. Rests add no note but
    // still move the time forward. The gate shortens the held part and leaves the spacing alone.
    double at = start;
    for (int r = 0; r < repeat; ++r) {
        for (const Token& t : tokens) {
            if (!t.rest)
                layer.notes.push_back(Note{at * unit, t.length * gate * unit, t.pitches, t.volume});
            at += t.length;
        }
    }
}

Wave ParseWave(const json& layerJson, const std::string& path) {
    auto it = layerJson.find("wave");
    if (it == layerJson.end()) return Wave::Sine;
    std::string where = Child(path, "wave");
    if (!it->is_string()) Fail(where, "expected a wave name");
    std::string name = it->get<std::string>();
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    Fail(where, "unknown wave \"" + name + "\" (sine, square, triangle, saw or noise)");
}

// Used for entries of "layers" and for a document that is itself one layer. A new layer setting
// has to be listed here, or CheckKeys refuses it as unknown.
const std::vector<std::string_view> kLayerKeys = {
    "wave", "volume", "envelope", "harmonics", "duty", "lowpass", "transpose", "slide",
    "vibrato", "notes", "sequence", "start", "step", "gate", "repeat"};

// Needs the sample rate and time unit in d to be final, since pitch limits and times are worked
// out from them. volumeIsMaster is set when the document is its own single layer: its "volume" is
// then the master volume, and reading it here too would turn 0.5 into 0.25.
Layer ParseLayer(const json& j, const std::string& path, const Description& d, bool volumeIsMaster) {
    Layer layer;
    layer.wave = ParseWave(j, path);
    if (!volumeIsMaster) layer.volume = Number(j, path, "volume", 1, 0, 1);

    if (auto it = j.find("envelope"); it != j.end()) {
        std::string where = Child(path, "envelope");
        RequireObject(*it, where);
        CheckKeys(*it, where, {"attack", "decay", "sustain", "release"});
        layer.envelope.attack = Number(*it, where, "attack", layer.envelope.attack, 0, 10);
        layer.envelope.decay = Number(*it, where, "decay", layer.envelope.decay, 0, 10);
        layer.envelope.sustain = Number(*it, where, "sustain", layer.envelope.sustain, 0, 1);
        layer.envelope.release = Number(*it, where, "release", layer.envelope.release, 0, 10);
    }
    // A step from silence to sound (or back) is a click: every note eases in and out a little.
    layer.envelope.attack = std::max(layer.envelope.attack, 0.002);
    // This also keeps the release at 40 samples or more at the lowest rate of 8000, so RenderTone
    // can divide by its length.
    layer.envelope.release = std::max(layer.envelope.release, 0.005);

    if (auto it = j.find("harmonics"); it != j.end()) {
        std::string where = Child(path, "harmonics");
        if (layer.wave != Wave::Sine) Fail(where, "harmonics are for the sine wave only");
        // The limit of 16 matches the fixed array of levels in Oscillate; raising one means
        // raising the other.
        if (!it->is_array() || it->empty() || it->size() > 16) Fail(where, "expected a list of 1 to 16 amplitudes");
        double total = 0;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& h = (*it)[i];
            if (!h.is_number() || h.get<double>() < 0 || h.get<double>() > 1)
                Fail(Child(where, i), "expected an amplitude from 0 to 1");
            layer.harmonics.push_back(h.get<double>());
            total += h.get<double>();
        }
        if (total <= 0) Fail(where, "at least one amplitude must be above 0");
        // Scaled to add up to 1, so the summed sines stay within full scale: [1, 0.5] becomes
        // about [0.667, 0.333].
        for (double& h : layer.harmonics) h /= total;
    }
    if (j.contains("duty") && layer.wave != Wave::Square) Fail(Child(path, "duty"), "duty is for the square wave only");
    layer.duty = Number(j, path, "duty", 0.5, 0.05, 0.95);
    layer.lowpass = Number(j, path, "lowpass", 0, 20, d.sampleRate / 2.0);
    layer.transpose = Number(j, path, "transpose", 0, -48, 48);
    layer.slide = Number(j, path, "slide", 0, -48, 48);
    if (auto it = j.find("vibrato"); it != j.end()) {
        std::string where = Child(path, "vibrato");
        RequireObject(*it, where);
        CheckKeys(*it, where, {"rate", "depth"});
        layer.vibratoRate = Number(*it, where, "rate", 5, 0.1, 30);
        layer.vibratoDepth = Number(*it, where, "depth", 0.2, 0, 12);
    }

    bool noise = layer.wave == Wave::Noise;
    // A tone must stay at or below half the sample rate to be represented. For noise the pitch is
    // how often a fresh random value is drawn, which can go up to once per sample.
    PitchRules rules{layer.transpose, noise ? double(d.sampleRate) : d.sampleRate / 2.0, noise};
    // The limit in time units, so that it comes to 60 s after conversion: at tempo 120 that is 120
    // beats.
    double maxTime = kMaxLengthSeconds / d.unit;

    if (auto it = j.find("notes"); it != j.end()) {
        std::string where = Child(path, "notes");
        if (!it->is_array()) Fail(where, "expected a list of notes");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& n = (*it)[i];
            std::string at = Child(where, i);
            RequireObject(n, at);
            CheckKeys(n, at, {"pitch", "start", "duration", "volume"});
            Note note;
            // Noise without a pitch keeps an empty list, which Advance renders as a fresh value
            // per sample.
            if (auto p = n.find("pitch"); p != n.end()) note.pitches = ParsePitch(*p, rules, Child(at, "pitch"));
            else if (!noise) Fail(at, "a note needs a pitch");
            note.start = Number(n, at, "start", 0, 0, maxTime) * d.unit;
            if (!n.contains("duration")) Fail(at, "a note needs a duration");
            note.held = Number(n, at, "duration", 0, 1e-4, maxTime) * d.unit;
            note.volume = Number(n, at, "volume", 1, 0, 1);
            layer.notes.push_back(std::move(note));
        }
    }
    if (j.contains("sequence")) ParseSequence(j, path, rules, d.unit, layer);
    else
        for (const char* key : {"start", "step", "gate", "repeat"})
            if (j.contains(key)) Fail(Child(path, key), std::string(key) + " belongs to a sequence, and there is none");
    // Having both is allowed: the sequence's notes are appended to the listed ones and mixed with
    // them.
    if (!j.contains("notes") && !j.contains("sequence")) Fail(path, "a layer needs \"notes\" or a \"sequence\"");
    return layer;
}

// Reads the sample rate and tempo before the layers, because ParseLayer uses both. Without a
// "layers" key the root object is parsed as the one layer, so its allowed keys are the document's
// and the layer's together.
Description ParseDescription(const json& j) {
    const std::string root;
    RequireObject(j, root);
    bool layered = j.contains("layers");
    if (layered) {
        CheckKeys(j, root, {"sampleRate", "volume", "tempo", "length", "loop", "layers"});
    } else {
        std::vector<std::string_view> keys = {"sampleRate", "volume", "tempo", "length", "loop"};
        keys.insert(keys.end(), kLayerKeys.begin(), kLayerKeys.end());
        CheckKeys(j, root, keys);
    }
    Description d;
    d.sampleRate = int(Number(j, root, "sampleRate", 44100, 8000, 96000));
    d.volume = Number(j, root, "volume", 1, 0, 1);
    // Tempo is beats per minute, so 120 makes a time unit of 0.5 s. Without a tempo the unit stays
    // one second.
    if (j.contains("tempo")) d.unit = 60.0 / Number(j, root, "tempo", 120, 20, 400);
    d.loop = Bool(j, root, "loop", false);
    if (j.contains("length")) d.length = Number(j, root, "length", 0, 1e-3, kMaxLengthSeconds / d.unit) * d.unit;
    // The small tolerance absorbs rounding from dividing the limit by the unit and multiplying the
    // length back.
    if (d.length > kMaxLengthSeconds + 1e-9) Fail("/length", "a clip is at most 60 seconds long");
    if (d.loop && d.length < 0) Fail("/length", "a loop needs a length: the point where it starts again");

    if (layered) {
        const json& layers = j["layers"];
        if (!layers.is_array() || layers.empty()) Fail("/layers", "expected a list of at least one layer");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            std::string at = Child("/layers", i);
            RequireObject(layers[i], at);
            CheckKeys(layers[i], at, kLayerKeys);
            d.layers.push_back(ParseLayer(layers[i], at, d, false));
        }
    } else {
        d.layers.push_back(ParseLayer(j, root, d, true));
    }
    return d;
}

// ---- synthesis -------------------------------------------------------------------------------

// Oscillator phases are 32-bit fractions of a cycle: they wrap by themselves, and so do a
// harmonic's phase (a multiple) and a shifted phase (a sum).
constexpr int kSineBits = 12;
constexpr int kSineTableSize = 1 << kSineBits;
// One full cycle, 2^32, as a double; the value itself does not fit in a 32-bit phase.
constexpr double kPhaseOne = 4294967296.0;

// Built on first use; C++ makes simultaneous first calls wait for a local static, so threads can
// share it. The extra last entry gives Sine a right-hand neighbour for index 4095.
const std::array<float, kSineTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i) t[i] = float(std::sin(2.0 * kPi * i / kSineTableSize));
        return t;
    }();
    return table;
}

inline float Sine(const std::array<float, kSineTableSize + 1>& table, std::uint32_t phase) {
    // The top 12 bits choose the entry and the low 20 bits say how far to go towards the next. A
    // quarter cycle, 0x40000000, gives entry 1024 and fraction 0, which is 1.
    std::uint32_t i = phase >> (32 - kSineBits);
    float f = float(phase & ((1u << (32 - kSineBits)) - 1)) * (1.0f / float(1u << (32 - kSineBits)));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Softens the jump of a square or saw wave over one sample either side (band-limited step).
inline double PolyBlep(double t, double dt) {
    // t is the position in the cycle and dt the cycles per sample. The correction goes from 0 up
    // to 1 just before the jump and from -1 back to 0 just after it. For a saw at t = 0 the raw -1
    // becomes 0, midway through its drop from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A xorshift generator, giving values from about -1 to 1. A state of 0 would stay 0 for good, so
// its users set the lowest bit of the seed.
struct Noise {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// One note of one layer at one pitch, at gain 1 and from its own sample 0. Notes that repeat
// (a bass line, a drum, a chord that comes back) are rendered once and mixed in again.
struct ToneKey {
    double hz;  // 0: noise at the default rate
    // Counted in samples, so durations that come to the same number of samples share one tone.
    // Volume is left out of the key because it is applied while mixing.
    std::size_t heldSamples;
    bool operator<(const ToneKey& o) const { return hz != o.hz ? hz < o.hz : heldSamples < o.heldSamples; }
};

// The raw wave, before the envelope.
template <Wave W>
void Oscillate(std::vector<float>& tone, const Layer& L, double hz, std::size_t heldSamples, double sr,
               std::uint32_t seed) {
    const auto& table = SineTable();
    const std::size_t count = tone.size();
    // 440 Hz at 44100 is about 0.00998 cycles per sample. The hz of 0 that stands for default
    // noise becomes one full cycle per sample.
    double increment = std::min(1.0, (hz > 0 ? hz : sr) / sr);  // cycles per sample
    // Multiplying by this once per held sample reaches the full slide as the release begins: with
    // slide 12 the pitch has doubled by then, and it stays there through the release.
    const double slideStep = heldSamples > 0 ? std::pow(2.0, L.slide / 12.0 / double(heldSamples)) : 1.0;
    const std::uint32_t vibratoIncrement = std::uint32_t(L.vibratoRate / sr * kPhaseOne);
    // Turns the depth in semitones into a linear share of the pitch: 0.2 gives about 0.0116, or
    // 1.2% up and down. At the largest depth, 12, it is about 0.69, so the step stays above zero.
    const double vibratoAmount = L.vibratoDepth * std::log(2.0) / 12.0;
    const bool modulated = vibratoAmount > 0 || L.slide != 0;
    const std::uint32_t dutyPhase = std::uint32_t(L.duty * kPhaseOne);
    const float* harmonics = nullptr;
    std::array<float, 16> harmonicLevels{};
    std::size_t harmonicCount = 0;
    for (std::size_t k = 0; k < L.harmonics.size(); ++k) harmonicLevels[k] = float(L.harmonics[k]);
    if (!L.harmonics.empty()) harmonics = harmonicLevels.data(), harmonicCount = L.harmonics.size();

    if constexpr (W == Wave::Noise) {
        Noise noise{seed | 1u};
        // At one cycle per sample the held-value loop further down has nothing to hold, so values
        // are written straight out.
        if (increment >= 1.0 && !modulated) {
            for (std::size_t i = 0; i < count; ++i) tone[i] = noise.Next();
            return;
        }
    }

    // Capped one below 2^32, because a whole cycle does not fit in 32 bits and the conversion
    // would be undefined.
    std::uint32_t phaseStep = std::uint32_t(std::min(increment * kPhaseOne, kPhaseOne - 1));
    auto wave = [&](std::uint32_t phase, double step) -> float {
        if constexpr (W == Wave::Sine) {
            if (harmonicCount == 0) return Sine(table, phase);
            float v = 0;
            for (std::size_t k = 0; k < harmonicCount; ++k)
                v += harmonics[k] * Sine(table, std::uint32_t(phase * std::uint32_t(k + 1)));
            return v;
        } else if constexpr (W == Wave::Triangle) {
            // Shifts the phase back a quarter cycle and reads it as signed, so the triangle starts
            // at 0 and rises, as the sine does: phase 0 gives w = -0.25 and 0, phase 0.25 gives w
            // = 0 and 1.
            float w = float(std::int32_t(phase + 0xc0000000u)) * float(1.0 / kPhaseOne);  // in [-0.5, 0.5)
            return 1.0f - 4.0f * std::abs(w);
        } else if constexpr (W == Wave::Saw) {
            double u = phase / kPhaseOne;
            return float(2.0 * u - 1.0 - PolyBlep(u, step));
        } else {
            // Two jumps are softened: the rise at the start of the cycle and the fall at the duty
            // point. The unsigned subtraction wraps, which puts the fall at phase 0 of its own
            // cycle.
            double u = phase / kPhaseOne;
            double shifted = std::uint32_t(phase - dutyPhase) / kPhaseOne;
            return float((phase < dutyPhase ? 1.0 : -1.0) + PolyBlep(u, step) - PolyBlep(shifted, step));
        }
    };

    if constexpr (W != Wave::Noise) {
        if (!modulated) {
            // A steady pitch: each sample's phase follows from its index, with no chain between
            // samples, which lets the compiler vectorize the simple waves.
            for (std::size_t i = 0; i < count; ++i) tone[i] = wave(std::uint32_t(i) * phaseStep, increment);
            return;
        }
    }

    std::uint32_t phase = 0;
    double step = increment;
    std::uint32_t vibratoPhase = 0;
    Noise noise{seed | 1u};
    float noiseValue = noise.Next();
    for (std::size_t i = 0; i < count; ++i) {
        if (modulated) {
            // Starts again from the sliding pitch for each sample, so vibrato swings around it and
            // does not build up.
            step = increment;
            if (vibratoAmount > 0) {
                step *= 1.0 + vibratoAmount * Sine(table, vibratoPhase);
                vibratoPhase += vibratoIncrement;
            }
            step = std::min(step, 1.0);
            phaseStep = std::uint32_t(std::min(step * kPhaseOne, kPhaseOne - 1));
            if (i < heldSamples) increment *= slideStep;
        }
        if constexpr (W == Wave::Noise) tone[i] = noiseValue;
        else tone[i] = wave(phase, step);
        std::uint32_t next = phase + phaseStep;
        // The phase got smaller, so a cycle has ended and a new random value is due. Noise at 1000
        // Hz therefore holds a value for about 44 samples at 44100.
        if constexpr (W == Wave::Noise)
            if (next < phase) noiseValue = noise.Next();
        phase = next;
    }
}

// Renders one tone at gain 1: wave, then lowpass, then envelope. The result is longer than the
// held time by the release, and MixTone deals with whatever runs past the clip's end. The same
// arguments give the same samples, which is what lets Advance reuse tones.
std::vector<float> RenderTone(const Layer& L, double hz, std::size_t heldSamples, int sampleRate, std::uint32_t seed) {
    const Envelope& e = L.envelope;
    const double sr = sampleRate;
    const std::size_t releaseSamples = std::size_t(std::ceil(e.release * sr));
    std::vector<float> tone(heldSamples + releaseSamples);

    switch (L.wave) {
        case Wave::Sine: Oscillate<Wave::Sine>(tone, L, hz, heldSamples, sr, seed); break;
        case Wave::Square: Oscillate<Wave::Square>(tone, L, hz, heldSamples, sr, seed); break;
        case Wave::Triangle: Oscillate<Wave::Triangle>(tone, L, hz, heldSamples, sr, seed); break;
        case Wave::Saw: Oscillate<Wave::Saw>(tone, L, hz, heldSamples, sr, seed); break;
        case Wave::Noise: Oscillate<Wave::Noise>(tone, L, hz, heldSamples, sr, seed); break;
    }

    if (L.lowpass > 0) {
        // A one-pole filter: the output moves this share of the way to the input at each sample,
        // about 0.133 for 1000 Hz at 44100. It runs before the envelope, so the fades still start
        // and end in silence.
        const float alpha = float(1.0 - std::exp(-2.0 * kPi * L.lowpass / sr));
        float y = 0;
        for (float& v : tone) v = y += alpha * (v - y);
    }

    // The envelope, one straight segment at a time.
    const std::size_t attackEnd = std::min(heldSamples, std::size_t(e.attack * sr));
    // Both ends are cut at the held length, so a short note can leave the decay or sustain loop
    // with nothing to do.
    const std::size_t decayEnd = std::min(heldSamples, std::size_t((e.attack + e.decay) * sr));
    const float attackStep = float(1.0 / (e.attack * sr));
    const float decayStep = e.decay > 0 ? float((1.0 - e.sustain) / (e.decay * sr)) : 0.0f;
    const float sustain = float(e.sustain);
    for (std::size_t i = 0; i < attackEnd; ++i) tone[i] *= float(i) * attackStep;
    for (std::size_t i = attackEnd; i < decayEnd; ++i) tone[i] *= 1.0f - float(i - attackEnd) * decayStep;
    for (std::size_t i = decayEnd; i < heldSamples; ++i) tone[i] *= sustain;
    // The level the envelope has reached when the hold ends, so the release continues without a
    // step. With an attack of 441 samples and 220 held, it starts from about 0.5 and not from
    // sustain.
    float releaseFrom;
    if (heldSamples <= std::size_t(e.attack * sr)) releaseFrom = float(heldSamples) * attackStep;
    else if (heldSamples <= std::size_t((e.attack + e.decay) * sr))
        releaseFrom = 1.0f - float(heldSamples - std::size_t(e.attack * sr)) * decayStep;
    else releaseFrom = sustain;
    const float releaseStep = 1.0f / float(releaseSamples);
    float* release = tone.data() + heldSamples;
    for (std::size_t j = 0; j < releaseSamples; ++j) {
        // Squared below, so the fall is quick at first and gentle at the end: halfway through, a
        // quarter of the level is left.
        float r = 1.0f - float(j) * releaseStep;
        release[j] *= releaseFrom * r * r;
    }
    return tone;
}

// Mixes tone in from sample first; a loop carries what runs past the end round to the start.
void MixTone(std::vector<float>& out, std::size_t first, const std::vector<float>& tone, float gain, bool wrap) {
    const std::size_t total = out.size();
    std::size_t done = 0;
    // Needs a clip that is not empty, which SoundSynthesis's constructor makes sure of. For a loop
    // of 1000 samples, a tone of 250 starting at 900 puts 100 samples at the end and 150 at the
    // start. A tone longer than the loop goes round again.
    std::size_t at = first % total;
    while (done < tone.size()) {
        std::size_t n = std::min(tone.size() - done, total - at);
        float* dst = out.data() + at;
        const float* src = tone.data() + done;
        for (std::size_t i = 0; i < n; ++i) dst[i] += src[i] * gain;
        done += n;
        if (!wrap) break;
        at = 0;
    }
}

}  // namespace

// Reads a letter in either case, an optional "#" or "b", and an octave from 0 to 9. A4 is 12 × 5 +
// 9 = 69, which is 440 Hz. Throws std::invalid_argument, which callers turn into an error with a
// path.
double NoteFrequency(std::string_view name) {
    auto bad = [&] { return std::invalid_argument(fmt::format("\"{}\" is not a note name (like C5, F#4 or Bb3)", name)); };
    if (name.size() < 2) throw bad();
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw bad();
    int semitone = kSemitones[letter - 'A'];
    std::size_t pos = 1;
    // The semitone may leave 0 to 11, and the sum below still comes out right: B#3 gives 48 + 12 =
    // 60, the same as C4.
    if (name[pos] == '#') ++semitone, ++pos;
    else if (name[pos] == 'b') --semitone, ++pos;
    int octave = 0;
    auto [end, ec] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
    if (ec != std::errc() || end != name.data() + name.size() || pos == name.size() || octave < 0 || octave > 9)
        throw bad();
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::unique_ptr<AudioClip> SynthesizeClip(const json& description, std::string name) {
    SynthesizedSound sound = SynthesizeSound(description);
    return std::make_unique<AudioClip>(std::move(name), sound.sampleRate, std::move(sound.samples), sound.loops);
}

SynthesizedSound SynthesizeSound(const json& description) {
    SoundSynthesis synthesis(description);
    // With the largest budget Advance comes back only when finished or by throwing. It compares
    // elapsed time with the budget and does not add the budget to a time point, so this value
    // cannot overflow.
    while (!synthesis.Advance(std::chrono::steady_clock::duration::max())) {
    }
    return synthesis.Take();
}

// What a half-finished sound needs between calls to Advance: layer and note point at the next note
// to mix, and scaled at the next sample to receive the master volume.
struct SoundSynthesis::State {
    Description d;
    std::size_t total = 0;
    std::vector<float> samples;
    std::size_t layer = 0;
    std::size_t note = 0;
    std::map<ToneKey, std::vector<float>> rendered;  // this layer's tones
    std::size_t scaled = 0;  // samples the master volume has been applied to
    float peak = 0;
    bool done = false;
};

// Parses and measures but allocates no samples, so a bad description is reported before synthesis
// starts. Throws SoundDescriptionError.
SoundSynthesis::SoundSynthesis(const json& description) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.d = ParseDescription(description);
    const Description& d = s.d;
    double length = d.length;
    // Without a length the clip ends where the last release does: a note at 0.5 s held for 0.9 s
    // with a release of 0.15 s gives 1.55 s, or 68355 samples at 44100.
    if (length < 0) {
        length = 0;
        for (const Layer& layer : d.layers)
            for (const Note& n : layer.notes) length = std::max(length, n.start + n.held + layer.envelope.release);
        if (length > kMaxLengthSeconds) Fail("", "the notes run past 60 seconds");
    }
    s.total = std::size_t(std::llround(length * d.sampleRate));
    if (s.total == 0) Fail("", "the description makes no sound");
}

// Defaulted here, below State, because destroying the owned State needs its full definition. An
// object that has been moved from holds no State and must not be used until it is assigned again.
SoundSynthesis::~SoundSynthesis() = default;
SoundSynthesis::SoundSynthesis(SoundSynthesis&&) noexcept = default;
SoundSynthesis& SoundSynthesis::operator=(SoundSynthesis&&) noexcept = default;

bool SoundSynthesis::done() const { return state_->done; }
int SoundSynthesis::sampleRate() const { return state_->d.sampleRate; }
std::size_t SoundSynthesis::sampleCount() const { return state_->total; }
bool SoundSynthesis::loops() const { return state_->d.loop; }

// Returns true once the sound is finished and false when there is more to do. The budget is tested
// between pieces of work, so a call can overrun it by one note or one stretch, and a budget of
// zero still gets one piece done.
bool SoundSynthesis::Advance(std::chrono::steady_clock::duration budget) {
    State& s = *state_;
    if (s.done) return true;
    const Description& d = s.d;
    const auto clock = std::chrono::steady_clock::now;
    const auto start = clock();
    // Made with the first share rather than with the description: a page reads its descriptions
    // before its first frame and makes their samples after it.
    if (s.samples.empty()) s.samples.assign(s.total, 0.0f);
    // Notes are mixed one at a time, in the same order whatever the budget, so the sound does
    // not depend on how its work was divided.
    bool worked = false;
    while (s.layer < d.layers.size()) {
        const Layer& layer = d.layers[s.layer];
        if (s.note == layer.notes.size()) {
            ++s.layer;
            s.note = 0;
            // ToneKey does not hold the layer's wave, envelope or other settings, so tones kept
            // from one layer would be wrong in the next.
            s.rendered.clear();
            continue;
        }
        if (worked && clock() - start >= budget) return false;
        worked = true;
        const std::size_t li = s.layer;
        auto mix = [&](double hz, const Note& note, std::size_t first) {
            ToneKey key{hz, std::size_t(note.held * d.sampleRate)};
            auto it = s.rendered.find(key);
            if (it == s.rendered.end()) {
                // The seed comes from the layer, pitch and length alone, so a description gives
                // the same noise on each run, while two noise layers with equal notes still
                // differ.
                std::uint32_t seed = std::uint32_t(li * 2654435761u) ^ std::uint32_t(hz * 97.0) ^ std::uint32_t(key.heldSamples);
                it = s.rendered.emplace(key, RenderTone(layer, hz, key.heldSamples, d.sampleRate, seed)).first;
            }
            MixTone(s.samples, first, it->second, float(layer.volume * note.volume), d.loop);
        };
        // Moves the position on before the note is mixed, so the skip below goes to the next note
        // too.
        const Note& note = layer.notes[s.note++];
        std::size_t first = std::size_t(std::llround(note.start * d.sampleRate));
        // Starts beyond the end, so nothing of it would be heard. A loop keeps such a note, and
        // MixTone wraps its start into the clip.
        if (first >= s.total && !d.loop) continue;
        if (note.pitches.empty()) mix(0.0, note, first);
        // Chord pitches are mixed at the note's full gain and not divided among themselves, so a
        // large chord can push the mix over full scale.
        for (double hz : note.pitches) mix(hz, note, first);
    }

    // The master volume, a stretch at a time: a minute of music is a lot of samples for one frame.
    std::vector<float>& samples = s.samples;
    const std::size_t total = s.total;
    constexpr std::size_t kStretch = 32768;
    while (s.scaled < total) {
        if (worked && clock() - start >= budget) return false;
        worked = true;
        const std::size_t end = std::min(total, s.scaled + kStretch);
        for (std::size_t i = s.scaled; i < end; ++i) {
            // Done in place. The scaled position keeps a stretch from being multiplied a second
            // time when a later call resumes.
            samples[i] *= float(d.volume);
            s.peak = std::max(s.peak, std::abs(samples[i]));
        }
        s.scaled = end;
    }
    const float peak = s.peak;
    // A mix that is too loud is refused, not clipped. The position stays at the end and done stays
    // false, so calling Advance again throws the same error.
    if (peak > 1.0f)
        Fail(d.layers.size() > 1 ? "/layers" : "/volume",
             fmt::format("the mix reaches {:.2f} times full scale: lower the volumes", peak));

    // A loop is left out because its tails already carry on at the start; fading it would put a
    // dip at the seam.
    if (!d.loop) {
        // A length that cuts a note short must not end on a step.
        std::size_t fade = std::min<std::size_t>(total, std::size_t(0.004 * d.sampleRate));
        // Counts back from the end: the last sample is multiplied by 0 and earlier ones by rising
        // shares, over 176 samples at 44100.
        for (std::size_t i = 0; i < fade; ++i) samples[total - 1 - i] *= float(i) / float(fade);
    }
    s.done = true;
    return true;
}

// Moves the samples out, so it is meant to be called once per sound. Taking before Advance has
// returned true is a mistake in the caller, hence a logic_error and not a description error.
SynthesizedSound SoundSynthesis::Take() {
    State& s = *state_;
    if (!s.done) throw std::logic_error("SoundSynthesis::Take before the sound is done");
    return SynthesizedSound{s.d.sampleRate, std::move(s.samples), s.d.loop};
}

}  // namespace engine
