#pragma once
// Both progress stores, for the tests that must hold for each: SQLite (the desktop's) and the
// journal kept in plain containers (the browser's).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/JournalProgressStore.h"
#include "engine/services/ProgressStore.h"

namespace storekinds {

enum class Kind { Sqlite, Journal };
inline const Kind kKinds[] = {Kind::Sqlite, Kind::Journal};

inline std::string NameOf(const ::testing::TestParamInfo<Kind>& info) {
    return info.param == Kind::Sqlite ? "Sqlite" : "Journal";
}
inline void PrintTo(Kind kind, std::ostream* out) { *out << (kind == Kind::Sqlite ? "SQLite" : "journal"); }

// A folder of the test's own, gone when it ends.
class Folder {
public:
    Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / ("factsprint_stores_" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::remove(path_.parent_path(), ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The store of that kind; the journal in `folder`, SQLite in memory.
inline std::unique_ptr<engine::ProgressStore> Open(Kind kind, engine::Log& log, const std::filesystem::path& folder) {
    if (kind == Kind::Sqlite) return engine::OpenMemoryProgressStore(log);
    return engine::OpenJournalProgressStore(folder / engine::kProgressJournalName, log);
}

}  // namespace storekinds
