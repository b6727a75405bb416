// Build step of the page: synthesizes every sound description of a folder into a baked clip
// beside a copy of it, since the browser has no worker threads to synthesize while it plays.
//   node factsprint-bake-sounds.js SOUNDS_FOLDER OUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/BakedSound.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: factsprint-bake-sounds SOUNDS_FOLDER OUT_FOLDER\n");
        return 1;
    }
    const fs::path from = argv[1], to = argv[2];
    fs::create_directories(to);
    int failures = 0;
    for (const auto& entry : fs::directory_iterator(from)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A bad description is left to the game's loader to report, as on the desktop.
        const nlohmann::json description = nlohmann::json::parse(text.str(), nullptr, false);
        if (description.is_discarded()) continue;
        try {
            const engine::SynthesizedSound sound = engine::SynthesizeSound(description);
            engine::WriteBakedSound(to / entry.path().filename().replace_extension(".pcm"),
                                    engine::DescriptionHash(description.dump()), sound);
        } catch (const engine::SoundDescriptionError&) {
            continue;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
