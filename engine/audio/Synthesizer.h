#pragma once

// Sound descriptions: small JSON documents that the synthesizer turns into clips, so the game
// ships its sounds as text and builds them at start-up.
//
// A description:
//   {
//     "sampleRate": 44100,   8000..96000 (default 44100)
//     "volume": 0.8,         master volume 0..1 (default 1)
//     "tempo": 120,          beats per minute. When given, every time except the envelope's is
//                            counted in beats; otherwise in seconds.
//     "length": 32,          the clip's length. Default: until the last note has died away.
//                            Required for a loop. At most 60 seconds.
//     "loop": true,          the clip repeats seamlessly: whatever still rings past the end is
//                            mixed into the beginning, so the end joins the start without a click
//     "layers": [LAYER...]   voices mixed together; or the keys of a single layer right here
//                            (then "volume" is still the master volume)
//   }
//
// A layer (every key optional except that it needs notes or a sequence):
//   {
//     "wave": "sine",        sine | square | triangle | saw | noise
//     "volume": 0.5,         0..1 (default 1)
//     "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.7, "release": 0.15}
//                            seconds, except sustain: the level held after the decay, 0..1
//     "harmonics": [1, 0.5]  sine only: amplitudes of the 1st, 2nd, ... partials, scaled to sum
//                            to 1 (bells, organs, flutes)
//     "duty": 0.5,           square only: the fraction of each period spent high, 0.05..0.95
//     "lowpass": 2000,       a gentle low-pass cut-off in Hz: softens square, saw and noise
//     "transpose": -12,      semitones added to every pitch of the layer
//     "slide": 12,           semitones each note's pitch travels while it is held
//     "vibrato": {"rate": 5, "depth": 0.2}    Hz, and semitones either way
//     "notes": [NOTE...],
//     "sequence": "C5 E5/0.5 G5/0.5@0.8 r/2 | C4+E4+G4/4",
//     "start": 0, "step": 1, "gate": 0.9, "repeat": 1     how the sequence is laid out
//   }
//
// A note: {"pitch": "C5", "start": 0.1, "duration": 0.2, "volume": 0.8}
//   duration is how long the note is held (the release follows), volume is 0..1 (default 1).
//   pitch is a note name (A4 = 440 Hz; "C5", "F#4", "Bb3"; octaves 0..9), a frequency in Hz, or a
//   list of them for a chord. For noise, the pitch is how often a new random value is drawn and may
//   be left out (a fresh value every sample).
//
// A sequence is a string of notes played one after another from "start", "repeat" times.
// Each token is PITCH[/LENGTH][@VOLUME]: LENGTH (default "step") is how far the next note is, the
// note is held for LENGTH x "gate"; PITCH is a note name, a frequency, a chord "C4+E4+G4", "r" for a
// rest, or "x" for a noise hit at the default rate. "|" may separate bars and is ignored.
//
// A note that comes back at the same pitch and length sounds exactly the same, noise included.
// Unknown keys are errors, to catch typing mistakes; "comment" is allowed anywhere. A mix that
// goes beyond full scale is an error too: lower the volumes.

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

// A description that cannot be synthesized: where in the document (a JSON pointer such as
// "/layers/1/notes/3/pitch"; "" for the document as a whole) and why.
class SoundDescriptionError : public std::runtime_error {
public:
    SoundDescriptionError(std::string path, std::string reason);
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// Builds the clip a description asks for. Throws SoundDescriptionError.
std::unique_ptr<AudioClip> SynthesizeClip(const nlohmann::json& description, std::string name);

// The samples a description asks for, not yet a clip. It makes no engine object, so it may run
// on a worker thread (the loader synthesizes files side by side). Throws SoundDescriptionError.
struct SynthesizedSound {
    int sampleRate = 0;
    std::vector<float> samples;
    bool loops = false;
};
SynthesizedSound SynthesizeSound(const nlohmann::json& description);

// The same synthesis in shares, for a platform with no worker threads (the browser), which makes
// its sounds between frames: each Advance works for about its budget (at least one note) and
// says whether the sound is done. The samples come out the same however the work is divided.
// The constructor reads the description and throws SoundDescriptionError; so does the Advance
// that finds the mix too loud.
class SoundSynthesis {
public:
    explicit SoundSynthesis(const nlohmann::json& description);
    ~SoundSynthesis();
    SoundSynthesis(SoundSynthesis&&) noexcept;
    SoundSynthesis& operator=(SoundSynthesis&&) noexcept;

    bool Advance(std::chrono::steady_clock::duration budget);
    bool done() const;
    // Known from the description alone.
    int sampleRate() const;
    std::size_t sampleCount() const;
    bool loops() const;
    // Once done: the sound, handed over.
    SynthesizedSound Take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A frequency in Hz from a note name ("A4" = 440, "C#5", "Bb3"); throws std::invalid_argument.
double NoteFrequency(std::string_view noteName);

}  // namespace engine
