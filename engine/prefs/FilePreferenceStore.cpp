/*
 * Keeps preferences as one JSON object on disk, with values_ as the copy in memory. Construction
 * clears leftover temporaries beside the file and then loads it; a file that cannot be used is
 * moved aside if possible, and the store starts empty. Saving writes the whole map to a fresh
 * temporary in the same folder, syncs it and renames it over the old file, so a reader finds
 * either the old contents or the new. Save builds temporary names and IsTemporaryName recognises
 * them from the same constants, so the two must change together.
 */
#include "engine/prefs/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/WriteAll.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempTag = ".tmp";
constexpr std::size_t kTempSuffixLength = 6;
constexpr char kTempAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string RandomSuffix() {
    static std::mt19937 engine{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    // The bounds are inclusive and sizeof counts the closing NUL: 62 characters give a sizeof of
    // 63 and a last index of 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kTempAlphabet - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kTempSuffixLength; ++i) suffix += kTempAlphabet[pick(engine)];
    return suffix;
}

// The file's bytes, or why it cannot be a preference file. `missing` is set when there is none.
// It is opened without following a link and without blocking (a FIFO would otherwise wait for a
// writer for ever), and only a regular file of at most `limit` bytes is read.
std::string ReadPreferenceFile(const fs::path& file, std::size_t limit, std::string& text, bool& missing) {
    missing = false;
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return {};
        }
        // O_NOFOLLOW fails this way when the file itself is a link; links among the folders above
        // it are still followed.
        if (errno == ELOOP) return "it is a symbolic link";
        return std::string("it cannot be opened: ") + std::strerror(errno);
    }
    std::string reason;
    struct stat info {};
    // Examines the open descriptor, not the path, so the checks apply to the very file that is
    // read below.
    if (::fstat(fd, &info) != 0) reason = std::string("it cannot be examined: ") + std::strerror(errno);
    else if (S_ISDIR(info.st_mode)) reason = "it is a directory";
    else if (!S_ISREG(info.st_mode)) reason = "it is not a regular file";
    else if (static_cast<std::uintmax_t>(info.st_size) > limit) reason = "it is larger than " + std::to_string(limit) + " bytes";
    if (reason.empty()) {
        // One byte past the limit tells a file that grew since fstat from one that fits.
        text.assign(limit + 1, '\0');
        std::size_t got = 0;
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::string("it cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        if (reason.empty() && got > limit) reason = "it is larger than " + std::to_string(limit) + " bytes";
    }
    ::close(fd);
    return reason;
}

// An integer a preference can hold; a larger one would wrap on conversion.
bool FitsInt(const nlohmann::json& value) {
    // Unsigned values go first because is_number_integer is true for them too:
    // 18446744073709551615 read as int64 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
    RemoveStaleTemporaries();
    Load();
}

fs::path FilePreferenceStore::DefaultFile() {
    fs::path base;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".config";
    else base = fs::current_path();
    return base / "factsprint" / "prefs.json";
}

bool FilePreferenceStore::IsTemporaryName(const std::string& name) const {
    const std::string prefix = file_.filename().string() + kTempTag;
    // A name shorter than the prefix compares unequal here, so the indexing below stays in range.
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    // Earlier versions always used "<name>.tmp".
    if (name.size() == prefix.size()) return true;
    // For prefs.json the prefix has 14 characters, so a name such as prefs.json.tmp-aB3xY9 must
    // have 14 + 1 + 6 = 21.
    if (name.size() != prefix.size() + 1 + kTempSuffixLength || name[prefix.size()] != '-') return false;
    // strchr also finds the terminating NUL of the alphabet, hence the separate test for it.
    for (std::size_t i = prefix.size() + 1; i < name.size(); ++i)
        if (!std::strchr(kTempAlphabet, name[i]) || name[i] == '\0') return false;
    return true;
}

void FilePreferenceStore::RemoveStaleTemporaries() {
    std::error_code ec;
    // A bare file name has an empty parent path, which cannot be opened as a folder.
    const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    // If the folder does not exist yet, ec is set and the loop never runs.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) continue;
        // Only files and links go; a link is removed itself, never what it points to.
        auto status = it->symlink_status(ec);
        if (ec || fs::is_directory(status)) continue;
        if (::unlink(it->path().c_str()) == 0)
            log_.Info("Preferences: removed " + it->path().string() + ", left by a save that did not finish");
    }
}

void FilePreferenceStore::Load() {
    std::string text;
    bool missing = false;
    std::string reason = ReadPreferenceFile(file_, maxFileBytes, text, missing);
    // No file is the normal first run: the store stays empty and nothing is logged.
    if (missing) return;

    if (reason.empty()) {
        // With exceptions turned off, a syntax error comes back as a discarded value.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) reason = "it is not valid JSON";
        else if (!doc.is_object()) reason = "it does not hold an object";
        if (reason.empty()) {
            for (auto& [key, value] : doc.items()) {
                // Entries are judged one by one, so an unusable value such as 1.5 or true is
                // skipped while the others still load.
                if (FitsInt(value)) values_[key] = value.get<int>();
                else if (value.is_string()) values_[key] = value.get<std::string>();
                else log_.Warning("Preferences: ignored \"" + key + "\" in " + file_.string() + ": not a text or an integer that fits in 32 bits");
            }
            return;
        }
    }

    // prefs.json becomes prefs.json.corrupt, replacing an earlier file of that name. The move
    // frees the original name for the next Save, and a symbolic link is moved itself, not its
    // target.
    fs::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec)
        log_.Warning("Preferences: " + file_.string() + " could not be read (" + reason + ") and could not be moved to " +
                     aside.string() + " (" + ec.message() + "); started from defaults");
    else
        log_.Warning("Preferences: " + file_.string() + " could not be read (" + reason + "); kept it as " +
                     aside.string() + " and started from defaults");
    values_.clear();
}

// Always returns false, so Save can record, log and return an error in one statement.
bool FilePreferenceStore::Fail(std::string reason) {
    saveError_ = std::move(reason);
    log_.Error("Preferences: " + saveError_);
    return false;
}

bool FilePreferenceStore::Save() {
    saveError_.clear();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto i = std::get_if<int>(&value)) doc[key] = *i;
        else doc[key] = std::get<std::string>(value);
    }
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // instead.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    // The result is not checked here: if the folder could not be made, the open below fails and
    // reports it.
    fs::create_directories(file_.parent_path(), ec);

    // A fresh name each time, created here and now: whatever already stands at a temporary
    // name (a link planted there, a file left by another save) is never opened, let alone
    // written through.
    fs::path temp;
    int fd = -1;
    // Only a name already taken is worth another try; any other error ends the loop at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = file_;
        temp += std::string(kTempTag) + "-" + RandomSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail("could not write " + temp.string() + ": " + std::strerror(errno));

    int failedErrno = WriteAll(fd, text);
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    if (failedErrno == 0 && ::fsync(fd) != 0) failedErrno = errno;
    // The descriptor is closed even after a failed write, but an error from close counts only when
    // nothing failed earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && failedErrno == 0) failedErrno = errno;
    if (failedErrno != 0) {
        ::unlink(temp.c_str());
        return Fail("could not write " + temp.string() + ": " + std::strerror(failedErrno));
    }
    fs::rename(temp, file_, ec);
    if (ec) {
        ::unlink(temp.c_str());
        return Fail("could not replace " + file_.string() + ": " + ec.message());
    }
    // Make the rename itself durable.
    int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so failing to open or sync the folder does
    // not fail the save.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
