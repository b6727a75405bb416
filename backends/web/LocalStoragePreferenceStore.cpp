/*
 * Keeps the preferences as JSON text in localStorage, loading them once in the constructor and
 * writing them all on each Save. The page functions catch the browser's exceptions, so blocked
 * storage shows up as a missing value when reading and as a 0 when writing.
 */
#include "backends/web/LocalStoragePreferenceStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

// clang-format off
EM_JS(char*, fs_storage_get, (const char* key), {
    let value = null;
    try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { value = null; }
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
EM_JS(int, fs_storage_set, (const char* key, const char* value), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
// clang-format on

namespace backends {

// Nothing stored, or storage that cannot be read, leaves the values empty without a warning; only
// text that was found but not accepted is reported.
LocalStoragePreferenceStore::LocalStoragePreferenceStore(std::string storageKey, engine::Log& log)
    : key_(std::move(storageKey)) {
    char* stored = fs_storage_get(key_.c_str());
    if (!stored) return;
    std::string text(stored);
    std::free(stored);
    if (!FromJson(text)) log.Warning("Preferences: the stored preferences are damaged; starting from defaults");
}

std::string LocalStoragePreferenceStore::ToJson() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(value);
    }
    return doc.dump();
}

// All or nothing: entries are gathered in a separate map, and one bad entry rejects the text and
// leaves values_ as it was. Parsing is told not to throw, so broken JSON arrives as a discarded
// value.
bool LocalStoragePreferenceStore::FromJson(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            const auto v = value.get<long long>();
            // Read in the wider type first, so a number such as 3000000000 is refused instead of
            // being cut to fit an int.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
            loaded[key] = static_cast<int>(v);
        } else if (value.is_string()) {
            loaded[key] = value.get<std::string>();
        } else {
            return false;
        }
    }
    values_ = std::move(loaded);
    return true;
}

bool LocalStoragePreferenceStore::Save() {
    if (fs_storage_set(key_.c_str(), ToJson().c_str())) {
        saveError_.clear();
        return true;
    }
    saveError_ = "the browser refused to store the preferences";
    return false;
}

}  // namespace backends
