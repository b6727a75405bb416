#include "engine/audio/SoundLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/audio/BakedSound.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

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

}  // namespace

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
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            job.unreadable = "the file cannot be read";
            continue;
        }
        nlohmann::json description;
        try {
            description = nlohmann::json::parse(text.str());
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
