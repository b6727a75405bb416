#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class Log;

// Preferences in a JSON file: {"Muted": 1, "CurrentLanguageKey": "English"}.
// Loading: a missing file means defaults. Anything else that cannot be used (not valid JSON, not
// an object, a symbolic link, a FIFO, a device, a directory, more than maxFileBytes) is logged as
// a warning, moved aside to "<name>.corrupt", and the store starts from defaults.
// Saving writes a new temporary file beside it ("<name>.tmp-XXXXXX", created exclusively, never
// through a link, readable by the owner only), flushes it to disk and renames it over the old
// one, so a crash mid-save leaves either the old file or the new one, never a broken one. The
// temporary files a killed save left behind are removed when the store is created.
class FilePreferenceStore : public PreferenceStore {
public:
    FilePreferenceStore(std::filesystem::path file, Log& log);

    bool Save() override;
    const std::filesystem::path& file() const { return file_; }

    // $XDG_CONFIG_HOME/factsprint/prefs.json, or ~/.config/factsprint/prefs.json.
    static std::filesystem::path DefaultFile();

    // A preference file is a few hundred bytes; anything this large is not one.
    static constexpr std::size_t maxFileBytes = 1024 * 1024;

    // Whether a name in the store's folder is one of the store's temporary files.
    bool IsTemporaryName(const std::string& name) const;

private:
    void Load();
    void RemoveStaleTemporaries();
    bool Fail(std::string reason);

    std::filesystem::path file_;
    Log& log_;
};

}  // namespace engine
