/*
 * Typed reads of the in-memory values, which neither insert a key nor convert between integer and
 * text.
 */
#include "engine/prefs/PreferenceStore.h"

namespace engine {

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    // std::less<> lets find compare the view directly, without building a std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    // After SetInt("Muted", 1), GetString("Muted", "x") returns "x", not "1".
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

}  // namespace engine
