#pragma once

#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace engine {
class Log;
}

namespace backends {

// Preferences in the page's localStorage under one key, as one JSON object of integers and
// texts. Saved values survive a reload. A stored value that does not parse is reported once and
// the game starts from defaults; it is overwritten by the next Save. Storage that refuses the
// write (private browsing, a full quota) makes Save false with the reason.
class LocalStoragePreferenceStore final : public engine::PreferenceStore {
public:
    LocalStoragePreferenceStore(std::string storageKey, engine::Log& log);
    bool Save() override;

    // The JSON text Save writes, and how a loaded one is read back (false: not an object of
    // integers and texts).
    std::string ToJson() const;
    bool FromJson(const std::string& text);

private:
    std::string key_;
};

}  // namespace backends
