#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferenceStore.h"

namespace fs = std::filesystem;
using engine::FilePreferenceStore;

class FilePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fs-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "nested" / "prefs.json";
        log.AddSink(capture);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path dir, file;
    engine::Log log;
    std::shared_ptr<engine::CaptureLogSink> capture = std::make_shared<engine::CaptureLogSink>();
};

TEST_F(FilePrefs, MissingFileMeansDefaults) {
    FilePreferenceStore store(file, log);
    EXPECT_FALSE(store.HasKey("Muted"));
    EXPECT_EQ(store.GetInt("Muted", 1), 1);
    EXPECT_EQ(store.GetString("CurrentLanguageKey", "English"), "English");
    EXPECT_TRUE(capture->entries.empty());
}

TEST_F(FilePrefs, SaveAndReload) {
    {
        FilePreferenceStore store(file, log);
        store.SetInt("Muted", 0);
        store.SetString("CurrentLanguageKey", "Deutsch");
        store.SetString("Quote", "a \"b\" ł");
        ASSERT_TRUE(store.Save());
    }
    FilePreferenceStore again(file, log);
    EXPECT_EQ(again.GetInt("Muted", 1), 0);
    EXPECT_EQ(again.GetString("CurrentLanguageKey"), "Deutsch");
    EXPECT_EQ(again.GetString("Quote"), "a \"b\" ł");
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
}

TEST_F(FilePrefs, UnsavedChangesAreNotWritten) {
    {
        FilePreferenceStore store(file, log);
        store.SetInt("Full", 1);
    }
    FilePreferenceStore again(file, log);
    EXPECT_FALSE(again.HasKey("Full"));
}

TEST_F(FilePrefs, WrongTypeReadsAsDefault) {
    Write(R"({"Muted": "loud", "Full": 1})");
    FilePreferenceStore store(file, log);
    EXPECT_EQ(store.GetInt("Muted", 1), 1);
    EXPECT_EQ(store.GetString("Full", "x"), "x");
    EXPECT_TRUE(store.HasKey("Full"));
}

TEST_F(FilePrefs, CorruptOrTruncatedFilesAreSetAsideAndDefaultsUsed) {
    for (const std::string text : {R"({"Muted": 0, "Curr)", "\x01\x02garbage", "[1, 2]", ""}) {
        capture->entries.clear();
        fs::remove(fs::path(file) += ".corrupt");
        Write(text);
        FilePreferenceStore store(file, log);
        EXPECT_FALSE(store.HasKey("Muted")) << text;
        EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 1u) << text;
        EXPECT_TRUE(fs::exists(fs::path(file) += ".corrupt")) << text;
        EXPECT_FALSE(fs::exists(file)) << text;
        store.SetInt("Muted", 0);
        EXPECT_TRUE(store.Save());
        FilePreferenceStore again(file, log);
        EXPECT_EQ(again.GetInt("Muted", 1), 0) << text;
    }
}

TEST_F(FilePrefs, UnwritableFolderFailsTheSaveWithAnError) {
    Write("{}");
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    FilePreferenceStore store(file, log);
    store.SetInt("Muted", 0);
    bool saved = store.Save();
    fs::permissions(file.parent_path(), fs::perms::owner_all);
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    EXPECT_FALSE(saved);
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u);
}
