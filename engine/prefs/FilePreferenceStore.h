#pragma once

#include <filesystem>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class Log;

// Preferences in a JSON file: {"Muted": 1, "CurrentLanguageKey": "English"}.
// Loading: a missing file means defaults; a file that does not parse (corrupt or truncated) is
// logged as a warning, moved aside to "<name>.corrupt", and the store starts from defaults.
// Saving writes a temporary file beside it, flushes it to disk and renames it over the old one,
// so a crash mid-save leaves either the old file or the new one, never a broken one.
class FilePreferenceStore : public PreferenceStore {
public:
    FilePreferenceStore(std::filesystem::path file, Log& log);

    bool Save() override;
    const std::filesystem::path& file() const { return file_; }

    // $XDG_CONFIG_HOME/factsprint/prefs.json, or ~/.config/factsprint/prefs.json.
    static std::filesystem::path DefaultFile();

private:
    void Load();

    std::filesystem::path file_;
    Log& log_;
};

}  // namespace engine
