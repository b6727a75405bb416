#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class Log;

// Synthesizes every "*.json" sound description in folder (see Synthesizer.h) into a clip named
// by the file's stem: "content/sounds/click.json" becomes "click". A file that does not parse or
// describe a sound is reported to log as an error line with the file, the JSON path and the
// reason, and left out; the others still load. A missing folder is one error line.
std::map<std::string, std::unique_ptr<AudioClip>> LoadSounds(const std::filesystem::path& folder, Log& log);

}  // namespace engine
