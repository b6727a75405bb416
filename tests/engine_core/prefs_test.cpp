/*
 * Tests the preference file on a real file system: defaults, saving and reloading, and what
 * happens to damaged, oversized or odd files. Each test gets its own folder, and a captured log in
 * which warnings and errors are counted. The usual path is to put something at the file's place,
 * open a store on it, check the values and warnings, then save and open a second store to see what
 * reached the disk. Opening a store can itself change the folder, by moving a bad file to
 * ".corrupt" or removing stale temporary files, so the order of opening and checking matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferenceStore.h"

namespace fs = std::filesystem;
using engine::FilePreferenceStore;

class FilePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and the tests of one run apart.
        dir = fs::temp_directory_path() / ("fs-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The "nested" folder is not created here, so a first save has to make it.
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
    // A missing file is the normal first start and must not be logged.
    EXPECT_TRUE(capture->entries.empty());
}

TEST_F(FilePrefs, SaveAndReload) {
    {
        FilePreferenceStore store(file, log);
        store.SetInt("Muted", 0);
        store.SetString("CurrentLanguageKey", "Deutsch");
        // Quotes need escaping in JSON and the last letter is not ASCII; both must come back
        // unchanged.
        store.SetString("Quote", "a \"b\" ł");
        ASSERT_TRUE(store.Save());
    }
    FilePreferenceStore again(file, log);
    EXPECT_EQ(again.GetInt("Muted", 1), 0);
    EXPECT_EQ(again.GetString("CurrentLanguageKey"), "Deutsch");
    EXPECT_EQ(again.GetString("Quote"), "a \"b\" ł");
    // `+=` on the temporary copy appends text without a separator, giving "prefs.json.tmp", and
    // leaves `file` as it was.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
}

TEST_F(FilePrefs, UnsavedChangesAreNotWritten) {
    {
        FilePreferenceStore store(file, log);
        // No Save follows, so this also shows that the destructor does not write.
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
    // The value is kept despite the failed read as a string; only the typed getter falls back.
    EXPECT_TRUE(store.HasKey("Full"));
}

TEST_F(FilePrefs, IntegersBeyondThirtyTwoBitsAreIgnoredNotWrapped) {
    // Cut to 32 bits, the first three would turn into believable values: 4294967296 into 0,
    // 18446744073709551615 into -1 and -2147483649 into 2147483647. The last two are the exact
    // limits and must load.
    Write(R"({"Big": 4294967296, "Huge": 18446744073709551615, "Low": -2147483649, "Max": 2147483647, "Min": -2147483648})");
    FilePreferenceStore store(file, log);
    EXPECT_FALSE(store.HasKey("Big"));
    EXPECT_FALSE(store.HasKey("Huge"));
    EXPECT_FALSE(store.HasKey("Low"));
    EXPECT_EQ(store.GetInt("Max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied after the literal is read.
    EXPECT_EQ(store.GetInt("Min"), -2147483647 - 1);
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 3u);
}

TEST_F(FilePrefs, CorruptOrTruncatedFilesAreSetAsideAndDefaultsUsed) {
    // In turn: JSON cut off midway, bytes that are not JSON, valid JSON that is not an object, and
    // an empty file.
    for (const std::string text : {R"({"Muted": 0, "Curr)", "\x01\x02garbage", "[1, 2]", ""}) {
        capture->entries.clear();
        // Clears the copy from the previous round, so the check below proves that this round made
        // one.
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
    // Read and enter but no write, so no new file can be created in the folder.
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    FilePreferenceStore store(file, log);
    store.SetInt("Muted", 0);
    bool saved = store.Save();
    // Restored before any check can end the test, since TearDown could not empty the folder
    // otherwise.
    fs::permissions(file.parent_path(), fs::perms::owner_all);
    // Permission bits do not hold root back, so the save would succeed and the checks below would
    // not apply.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    EXPECT_FALSE(saved);
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u);
    EXPECT_NE(store.saveError().find("Permission denied"), std::string::npos) << store.saveError();
}

// Every name in a folder.
static std::set<std::string> Names(const fs::path& folder) {
    // Lists links under their own names, dangling or not, since nothing here follows them.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

TEST_F(FilePrefs, SavingNeverWritesThroughALinkAtATemporaryName) {
    fs::create_directories(file.parent_path());
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me";
    FilePreferenceStore store(file, log);
    // Planted after start-up, so only the save itself can keep clear of it.
    fs::create_symlink(victim, fs::path(file) += ".tmp");
    store.SetInt("Muted", 0);
    ASSERT_TRUE(store.Save()) << store.saveError();

    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_TRUE(fs::is_symlink(fs::path(file) += ".tmp"));
    // lstat looks at the name itself, so a link left in the file's place would show up as a link
    // and not as the file behind it.
    struct stat info {};
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // Read and write for the owner, nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Names(file.parent_path()), (std::set<std::string>{"prefs.json", "prefs.json.tmp"}))
        << "the save's own temporary file is gone";
    // Has to come after the checks on the folder: opening another store removes "prefs.json.tmp"
    // as stale.
    EXPECT_EQ(FilePreferenceStore(file, log).GetInt("Muted", 1), 0);
}

TEST_F(FilePrefs, StaleTemporaryFilesAreRemovedAtStartAndNothingElse) {
    Write(R"({"Muted": 0})");
    const fs::path folder = file.parent_path();
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me";
    // Stale means exactly "prefs.json.tmp", or that plus a hyphen and six letters or digits, as in
    // "Ab3xYz". The others miss by length (three and seven characters), by a dot among the six, or
    // by belonging to another name.
    for (const char* name : {"prefs.json.tmp", "prefs.json.tmp-Ab3xYz", "prefs.json.tmp-abc", "prefs.json.tmp-abcdefg",
                             "prefs.json.tmp-ab.def", "prefs.json.corrupt", "other.json.tmp-abcdef", "notes.txt"})
        std::ofstream(folder / name) << "{}";
    // "folder" has six letters and fits the pattern, but directories are left alone.
    fs::create_directory(folder / "prefs.json.tmp-folder");
    fs::create_symlink(victim, folder / "prefs.json.tmp-link00");

    FilePreferenceStore store(file, log);
    EXPECT_EQ(store.GetInt("Muted", 1), 0);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"prefs.json", "prefs.json.tmp-abc", "prefs.json.tmp-abcdefg",
                                                    "prefs.json.tmp-ab.def", "prefs.json.corrupt", "other.json.tmp-abcdef",
                                                    "notes.txt", "prefs.json.tmp-folder"}));
    EXPECT_TRUE(fs::exists(victim)) << "a link is removed, not what it points to";
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning) + capture->Count(engine::LogLevel::Error), 0u);
}

// A valid preference file of exactly `size` bytes.
static std::string PaddedFile(std::size_t size) {
    std::string head = R"({"Muted": 0, "Pad": ")", tail = "\"}";
    // Head and tail take 21 and 2 bytes, so a size of 30 gets 7 bytes of padding. `size` must be
    // at least 23, or the unsigned subtraction wraps to a huge count.
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

TEST_F(FilePrefs, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    // Exactly at the limit; the last case below goes one byte beyond it.
    Write(PaddedFile(FilePreferenceStore::maxFileBytes));
    EXPECT_EQ(FilePreferenceStore(file, log).GetInt("Muted", 1), 0) << "the largest file allowed still loads";
    EXPECT_TRUE(capture->entries.empty());

    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a link to a good file", [&] {
             // The target holds a valid value, so finding no "Muted" key later shows that the link
             // was not followed.
             std::ofstream(dir / "elsewhere.json") << R"({"Muted": 0})";
             fs::create_symlink(dir / "elsewhere.json", file);
         }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a directory", [&] { fs::create_directory(file); }},
        {"a file one byte too large", [&] { Write(PaddedFile(FilePreferenceStore::maxFileBytes + 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before may have left a directory, a link or a file here. remove_all copes with
        // each and does not follow links.
        fs::remove_all(file);
        fs::remove_all(fs::path(file) += ".corrupt");
        capture->entries.clear();
        c.make();

        // A read that blocks fails the test instead of hanging it: opening the FIFO's other
        // end lets a blocked reader go.
        auto loading = std::async(std::launch::async, [&] { return std::make_unique<FilePreferenceStore>(file, log); });
        if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Without O_NONBLOCK this open would itself wait if nobody were reading the FIFO; with
            // it, it fails at once. Closing the writer gives a blocked reader the end of the file.
            int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << "loading blocked";
        }
        auto store = loading.get();
        EXPECT_FALSE(store->HasKey("Muted"));
        EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "kept it as"));
        // symlink_status examines the moved link itself, where a plain exists() would report on
        // its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(file) += ".corrupt")));
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        store->SetInt("Muted", 0);
        EXPECT_TRUE(store->Save()) << store->saveError();
        // The save has put a regular file where the odd one stood, so a new store can read it.
        EXPECT_EQ(FilePreferenceStore(file, log).GetInt("Muted", 1), 0);
    }
}

TEST_F(FilePrefs, AFileThatCannotBeMovedAsideIsReportedSoAndSavesFailWithTheReason) {
    // A directory in the file's place, and a full one where it would be moved to.
    fs::create_directories(file);
    // The appended text contains a slash, so this makes a directory "prefs.json.corrupt" with
    // "full" inside. A rename cannot replace a directory that is not empty.
    fs::create_directories(fs::path(file) += ".corrupt/full");
    FilePreferenceStore store(file, log);
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "could not be moved"));
    EXPECT_FALSE(capture->Contains("kept it as"));

    store.SetInt("Muted", 0);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.saveError().find("could not replace"), std::string::npos) << store.saveError();
    // The failed save must not leave a temporary file behind.
    EXPECT_EQ(Names(file.parent_path()), (std::set<std::string>{"prefs.json", "prefs.json.corrupt"}));

    // Opened while "victim.txt" does not exist yet, so it starts as a plain missing file. The next
    // line puts a file where the save needs a folder.
    FilePreferenceStore nowhere(dir / "victim.txt" / "prefs.json", log);
    std::ofstream(dir / "victim.txt") << "a file, not a folder";
    EXPECT_FALSE(nowhere.Save());
    EXPECT_NE(nowhere.saveError().find("Not a directory"), std::string::npos) << nowhere.saveError();
}
