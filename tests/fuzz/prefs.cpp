// The preference file: whatever it holds, the store starts; a file it refuses is moved aside;
// what it kept is saved and read back unchanged.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "tests/fuzz/common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path file = fuzz::Folder() / "prefs.json";
    const fs::path corrupt = fuzz::Folder() / "prefs.json.corrupt";
    std::error_code ec;
    fs::remove(corrupt, ec);
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Log log;
    engine::FilePreferenceStore store(file, log);
    if (fs::exists(corrupt)) {
        FUZZ_CHECK(store.values().empty());
        FUZZ_CHECK(!fs::exists(file));
        return 0;
    }
    FUZZ_CHECK(store.Save());
    engine::FilePreferenceStore again(file, log);
    FUZZ_CHECK(!fs::exists(corrupt));
    FUZZ_CHECK(again.values() == store.values());
    return 0;
}
