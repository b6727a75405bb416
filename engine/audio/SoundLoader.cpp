#include "engine/audio/SoundLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/audio/BakedSound.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/ReadFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Keyed by the description's compact text, so two files with the same sound share it too.
struct SharedSounds {
    std::mutex mutex;
    bool on = false;
    std::map<std::string, std::shared_future<SynthesizedSound>> byDescription;
};

SharedSounds& Shared() {
    static SharedSounds shared;
    return shared;
}

// Without worker threads (a browser build) an asynchronous launch never runs: a sound that was
// not baked ahead of time is synthesized when it is first collected instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch synthesisLaunch = std::launch::deferred;
#else
constexpr std::launch synthesisLaunch = std::launch::async;
#endif

// The sounds that loaders handed out pending, in the order they were loaded. The page is
// single-threaded; the mutex only keeps the list whole should that change.
struct WaitingSound {
    Ref<AudioClip> clip;
    std::string file;
    SoundSynthesis synthesis;
    Log* log;
    // Once synthesized: the samples, turned to the clip's 16-bit form a stretch at a time.
    std::vector<float> samples;
    std::vector<std::int16_t> pcm;
};

struct Spread {
    std::mutex mutex;
    bool on = false;
    std::vector<std::shared_ptr<WaitingSound>> waiting;
};

Spread& Spreading() {
    static Spread spread;
    return spread;
}

// Works on one sound; true once it is off the list's hands (done, failed, or its clip gone).
bool Work(WaitingSound& sound, std::chrono::steady_clock::duration budget) {
    if (!sound.clip) return true;
    const auto start = std::chrono::steady_clock::now();
    try {
        if (!sound.synthesis.done()) {
            if (!sound.synthesis.Advance(budget)) return false;
            sound.samples = sound.synthesis.Take().samples;
            sound.pcm.reserve(sound.samples.size());
        }
        constexpr std::size_t kStretch = 65536;
        while (sound.pcm.size() < sound.samples.size()) {
            if (std::chrono::steady_clock::now() - start >= budget) return false;
            const std::size_t end = std::min(sound.samples.size(), sound.pcm.size() + kStretch);
            for (std::size_t i = sound.pcm.size(); i < end; ++i) sound.pcm.push_back(AudioClip::ToPcm16(sound.samples[i]));
        }
        sound.clip->Complete(std::move(sound.pcm));
    } catch (const SoundDescriptionError& e) {
        sound.log->Error(fmt::format("{}: {}: {}", sound.file, e.path().empty() ? "/" : e.path(), e.reason()));
        sound.clip->Complete(std::vector<std::int16_t>{});
    } catch (const std::exception& e) {
        sound.log->Error(fmt::format("{}: /: {}", sound.file, e.what()));
        sound.clip->Complete(std::vector<std::int16_t>{});
    }
    return true;
}

}  // namespace

void SpreadSynthesisOverFrames(bool on) {
    Spread& spread = Spreading();
    std::lock_guard lock(spread.mutex);
    spread.on = on;
}

bool SynthesizeWaitingSounds(std::chrono::steady_clock::duration budget) {
    Spread& spread = Spreading();
    std::lock_guard lock(spread.mutex);
    const auto start = std::chrono::steady_clock::now();
    while (!spread.waiting.empty()) {
        const auto left = budget - (std::chrono::steady_clock::now() - start);
        if (left <= left.zero()) return false;
        if (!Work(*spread.waiting.front(), left)) return false;
        spread.waiting.erase(spread.waiting.begin());
    }
    return true;
}

void ShareSynthesizedSounds(bool on) {
    SharedSounds& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.on = on;
    if (!on) shared.byDescription.clear();
}

struct PendingSounds::Job {
    fs::path file;
    std::string unreadable;  // why the file gave no description
    std::future<SynthesizedSound> sound;
    std::shared_future<SynthesizedSound> sharedSound;  // instead of sound, while sounds are shared
    std::optional<SoundSynthesis> later;                // instead of both, while synthesis is spread
};

PendingSounds::PendingSounds(const fs::path& folder) : folder_(folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        missing_ = true;
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    // Reading and parsing is quick; the synthesis (a music loop takes tens of milliseconds) runs
    // on one worker per file. Clips are made and errors reported in Finish, in file order.
    for (const fs::path& file : files) {
        Job& job = jobs_.emplace_back();
        job.file = file;
        const std::optional<std::string> text = ReadFile(file);
        if (!text) {
            job.unreadable = "the file cannot be read";
            continue;
        }
        nlohmann::json description;
        try {
            description = nlohmann::json::parse(*text);
        } catch (const nlohmann::json::parse_error& e) {
            job.unreadable = fmt::format("not valid JSON (at byte {})", e.byte);
            continue;
        }
        // A sound baked ahead of time for this very description needs no synthesis.
        const std::string compact = description.dump();
        if (auto baked = ReadBakedSound(fs::path(file).replace_extension(".pcm"), DescriptionHash(compact))) {
            std::promise<SynthesizedSound> ready;
            ready.set_value(std::move(*baked));
            job.sound = ready.get_future();
            continue;
        }
        if (Spreading().on) {
            try {
                job.later.emplace(description);
            } catch (const SoundDescriptionError& e) {
                // Reported in Finish, as a synthesis would be.
                std::promise<SynthesizedSound> failed;
                failed.set_exception(std::current_exception());
                job.sound = failed.get_future();
            }
            continue;
        }
        SharedSounds& shared = Shared();
        std::lock_guard lock(shared.mutex);
        if (!shared.on) {
            job.sound = std::async(synthesisLaunch, [d = std::move(description)] { return SynthesizeSound(d); });
            continue;
        }
        auto& sound = shared.byDescription[compact];
        if (!sound.valid())
            sound = std::async(synthesisLaunch, [d = std::move(description)] { return SynthesizeSound(d); }).share();
        job.sharedSound = sound;
    }
}

PendingSounds::~PendingSounds() = default;
PendingSounds::PendingSounds(PendingSounds&&) noexcept = default;
PendingSounds& PendingSounds::operator=(PendingSounds&&) noexcept = default;

std::map<std::string, std::unique_ptr<AudioClip>> PendingSounds::Finish(Log& log) {
    std::map<std::string, std::unique_ptr<AudioClip>> clips;
    if (missing_) {
        log.Error(fmt::format("{}: the sound folder does not exist", folder_.string()));
        missing_ = false;
        return clips;
    }
    for (Job& job : jobs_) {
        auto report = [&](std::string_view path, std::string_view reason) {
            log.Error(fmt::format("{}: {}: {}", job.file.string(), path.empty() ? "/" : path, reason));
        };
        if (!job.unreadable.empty()) {
            report("", job.unreadable);
            continue;
        }
        if (job.later) {
            std::string name = job.file.stem().string();
            auto waiting = std::make_shared<WaitingSound>(
                WaitingSound{{}, job.file.string(), std::move(*job.later), &log, {}, {}});
            const SoundSynthesis& synthesis = waiting->synthesis;
            auto clip = AudioClip::Pending(name, synthesis.sampleRate(), synthesis.sampleCount(), synthesis.loops(),
                                           [waiting](AudioClip&) {
                Spread& spread = Spreading();
                std::lock_guard lock(spread.mutex);
                if (waiting->synthesis.done()) return;
                waiting->log->Info(fmt::format("{}: needed before its turn: synthesized at once", waiting->file));
                Work(*waiting, std::chrono::steady_clock::duration::max());
                std::erase(spread.waiting, waiting);
            });
            waiting->clip = clip.get();
            {
                Spread& spread = Spreading();
                std::lock_guard lock(spread.mutex);
                spread.waiting.push_back(waiting);
            }
            clips[name] = std::move(clip);
            continue;
        }
        try {
            // A shared sound is copied: the clip owns its samples.
            SynthesizedSound sound = job.sharedSound.valid() ? job.sharedSound.get() : job.sound.get();
            std::string name = job.file.stem().string();
            clips[name] = std::make_unique<AudioClip>(name, sound.sampleRate, std::move(sound.samples), sound.loops);
        } catch (const SoundDescriptionError& e) {
            report(e.path(), e.reason());
        } catch (const std::exception& e) {
            // A fault the reader did not foresee still costs this one sound, not the game.
            report("", e.what());
        }
    }
    jobs_.clear();
    return clips;
}

std::map<std::string, std::unique_ptr<AudioClip>> LoadSounds(const fs::path& folder, Log& log) {
    return PendingSounds(folder).Finish(log);
}

}  // namespace engine
