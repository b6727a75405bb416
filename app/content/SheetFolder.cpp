/*
 * Reads a folder's .json entries into memory, giving each either its text or a reason, so one bad
 * entry does not stop the others. ReadSheetFolder gathers and sorts the names, applies the count
 * limit, resolves links and hands the resulting path to ReadSheetFile. That function opens the
 * file once and makes its checks on the open descriptor. An empty error means the text is
 * complete.
 */
#include "app/content/SheetFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace app {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, so "/a/bc" is not inside "/a/b" as it would be by string prefix.
// Both paths must be canonical, since ".." would be compared like any other name.
bool Inside(const fs::path& folder, const fs::path& target) {
    auto f = folder.begin(), t = target.begin();
    for (; f != folder.end(); ++f, ++t)
        if (t == target.end() || *f != *t) return false;
    return true;
}

}  // namespace

// Reads a regular file of at most `maxBytes`. O_NOFOLLOW refuses a link swapped in after the
// check, O_NONBLOCK keeps a pipe from stalling the start, and the size is taken from the open
// file itself.
std::string ReadSheetFile(const fs::path& path, std::uintmax_t maxBytes, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be opened: ") + std::strerror(errno);
    struct stat st {};
    std::string error;
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = "is " + std::to_string(st.st_size) + " bytes long; a sheet file may have at most " + std::to_string(maxBytes);
    } else {
        char buffer[16384];
        while (true) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal interrupted the read before any data came; it is simply tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::string("cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            // Appends, so anything already in `text` stays in front and counts towards the limit;
            // ReadSheetFolder passes an empty string.
            text.append(buffer, static_cast<std::size_t>(n));
            // It may be growing while it is read.
            if (text.size() > maxBytes) {
                error = "grew beyond " + std::to_string(maxBytes) + " bytes while it was read";
                break;
            }
        }
    }
    ::close(fd);
    // Drops a partial read, so an error never comes with half a file.
    if (!error.empty()) text.clear();
    return error;
}

std::vector<SheetFolderFile> ReadSheetFolder(const fs::path& folder, const SheetFolderLimits& limits) {
    std::vector<SheetFolderFile> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    // Link targets are made canonical too, so Inside compares like with like even when the folder
    // itself is reached through a link.
    const fs::path home = fs::canonical(folder, ec);
    if (ec) return files;
    // The error-code forms end the loop on a failure instead of throwing; names found before it
    // are kept.
    for (fs::directory_iterator it(home, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".json" && p.filename().string().front() != '.') files.push_back({p, {}, {}});
    }
    // Directory order is unspecified, so sorting comes before the limit: the same first files are
    // read each time.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path.filename() < b.path.filename(); });
    for (std::size_t i = 0; i < files.size(); ++i) {
        SheetFolderFile& file = files[i];
        // Entries over the limit stay in the result with a reason. With a limit of 50, the file at
        // index 50 is the first one not read.
        if (i >= limits.maxFiles) {
            file.error = "is not read: the folder has more than " + std::to_string(limits.maxFiles) + " sheet files";
            continue;
        }
        // Looks at the entry itself without following a link. If this fails, neither branch below
        // applies and ReadSheetFile reports why the file cannot be opened.
        const fs::file_status status = fs::symlink_status(file.path, ec);
        fs::path target = file.path;
        if (!ec && fs::is_symlink(status)) {
            // The resolved path is what gets opened, because O_NOFOLLOW would refuse the link
            // itself.
            target = fs::canonical(file.path, ec);
            if (ec) {
                file.error = "is a link that leads nowhere";
                continue;
            }
            if (!Inside(home, target)) {
                file.error = "is a link to a file outside the folder";
                continue;
            }
        } else if (!ec && fs::is_directory(status)) {
            file.error = "is a folder, not a file";
            continue;
        }
        file.error = ReadSheetFile(target, limits.maxBytes, file.text);
    }
    return files;
}

}  // namespace app
