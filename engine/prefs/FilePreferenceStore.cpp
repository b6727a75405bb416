#include "engine/prefs/FilePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

FilePreferenceStore::FilePreferenceStore(fs::path file, Log& log) : file_(std::move(file)), log_(log) { Load(); }

fs::path FilePreferenceStore::DefaultFile() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".config";
    else base = fs::current_path();
    return base / "factsprint" / "prefs.json";
}

void FilePreferenceStore::Load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;

    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();

    std::string reason;
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) reason = "it is not valid JSON";
    else if (!doc.is_object()) reason = "it does not hold an object";

    if (reason.empty()) {
        for (auto& [key, value] : doc.items()) {
            if (value.is_number_integer()) values_[key] = value.get<int>();
            else if (value.is_string()) values_[key] = value.get<std::string>();
            else log_.Warning("Preferences: ignored \"" + key + "\" in " + file_.string() + ": not a text or an integer that fits");
        }
        return;
    }

    fs::path aside = file_;
    aside += ".corrupt";
    fs::rename(file_, aside, ec);
    log_.Warning("Preferences: " + file_.string() + " could not be read (" + reason + "); kept it as " +
                 aside.string() + " and started from defaults");
    values_.clear();
}

bool FilePreferenceStore::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto i = std::get_if<int>(&value)) doc[key] = *i;
        else doc[key] = std::get<std::string>(value);
    }
    std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path temp = file_;
    temp += ".tmp";

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log_.Error("Preferences: could not write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    int savedErrno = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        log_.Error("Preferences: could not write " + temp.string() + ": " + std::strerror(savedErrno));
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file_, ec);
    if (ec) {
        log_.Error("Preferences: could not replace " + file_.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
