#include "engine/audio/SoundLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::map<std::string, std::unique_ptr<AudioClip>> LoadSounds(const fs::path& folder, Log& log) {
    std::map<std::string, std::unique_ptr<AudioClip>> clips;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        log.Error(fmt::format("{}: the sound folder does not exist", folder.string()));
        return clips;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        auto report = [&](std::string_view path, std::string_view reason) {
            log.Error(fmt::format("{}: {}: {}", file.string(), path.empty() ? "/" : path, reason));
        };
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            report("", "the file cannot be read");
            continue;
        }
        nlohmann::json description;
        try {
            description = nlohmann::json::parse(text.str());
        } catch (const nlohmann::json::parse_error& e) {
            report("", fmt::format("not valid JSON (at byte {})", e.byte));
            continue;
        }
        try {
            std::string name = file.stem().string();
            clips[name] = SynthesizeClip(description, name);
        } catch (const SoundDescriptionError& e) {
            report(e.path(), e.reason());
        }
    }
    return clips;
}

}  // namespace engine
