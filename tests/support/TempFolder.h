#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

// A path under the system's temporary folder that no other test process shares: ctest runs
// many processes at once, some of them the same test program.
inline std::filesystem::path ProcessTempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("factsprint-" + std::to_string(::getpid()) + "-" + name);
}

// A fresh, empty folder of the running test's own, removed afterwards; a test that needs more
// than one tells them apart by `tag`.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = {}) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = ProcessTempPath((info ? std::string(info->test_suite_name()) + "_" + info->name() : "folder") + tag);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
