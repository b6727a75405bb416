#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The persistent store of integers and texts by key. Writes are kept in memory until Save.
class PreferenceStore {
public:
    using Value = std::variant<int, std::string>;

    virtual ~PreferenceStore() = default;

    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    // The stored integer, or defaultValue when the key is absent or holds a text.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) { values_[std::string(key)] = std::string(value); }
    void DeleteKey(std::string_view key) { values_.erase(std::string(key)); }
    void DeleteAll() { values_.clear(); }

    // Makes the values durable. Returns false when they could not be written; saveError() then
    // says why.
    virtual bool Save() = 0;
    // Why the last Save failed; empty after one that worked.
    const std::string& saveError() const { return saveError_; }

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

protected:
    std::map<std::string, Value, std::less<>> values_;
    std::string saveError_;
};

// Lives for the run only; Save counts the calls.
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool Save() override {
        ++saveCount;
        return true;
    }
    int saveCount = 0;
};

}  // namespace engine
