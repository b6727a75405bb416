#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Log;

// Synthesizes every "*.json" sound description in folder (see Synthesizer.h) into a clip named
// by the file's stem: "content/sounds/click.json" becomes "click". A file that does not parse or
// describe a sound is reported to log as an error line with the file, the JSON path and the
// reason, and left out; the others still load. A missing folder is one error line.
std::map<std::string, std::unique_ptr<AudioClip>> LoadSounds(const std::filesystem::path& folder, Log& log);

// The same in two steps, so the synthesis can run while the game starts: the constructor reads
// the files and starts synthesizing on worker threads; Finish waits for them, makes the clips and
// reports the bad files, on the calling thread. A baked clip beside a description (BakedSound.h)
// is read instead of synthesized; with no worker threads at all, any other sound is synthesized
// in Finish.
// While on (it is off unless asked for), every loader in the process synthesizes one
// description once and hands out copies of that sound afterwards: a test program builds a fresh
// world, and so loads the same sounds, for every test. The game loads its sounds once and leaves
// it off.
void ShareSynthesizedSounds(bool on);

// While on (the browser, which has no worker threads), loaders synthesize between frames
// instead: Finish hands out pending clips (AudioClip.h) at once, and SynthesizeWaitingSounds,
// called between frames, works on them in file order for about its budget. A clip asked for
// before it is done is synthesized on the spot, with one info line.
void SpreadSynthesisOverFrames(bool on);
// True when no sound is left waiting.
bool SynthesizeWaitingSounds(std::chrono::steady_clock::duration budget);

class PendingSounds {
public:
    explicit PendingSounds(const std::filesystem::path& folder);
    ~PendingSounds();
    PendingSounds(PendingSounds&&) noexcept;
    PendingSounds& operator=(PendingSounds&&) noexcept;

    std::map<std::string, std::unique_ptr<AudioClip>> Finish(Log& log);

private:
    struct Job;
    std::filesystem::path folder_;
    std::vector<Job> jobs_;
    bool missing_ = false;
};

}  // namespace engine
