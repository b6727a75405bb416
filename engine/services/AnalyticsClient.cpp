#include "engine/services/AnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WriteAll.h"

namespace engine {

namespace fs = std::filesystem;

const char* AnalyticsStatusName(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Available: return "Available";
        case AnalyticsStatus::UnavailableDisabled: return "UnavailableDisabled";
        case AnalyticsStatus::UnavailableMissing: return "UnavailableMissing";
        case AnalyticsStatus::UnavailablePermission: return "UnavailablePermission";
        case AnalyticsStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

LocalAnalyticsClient::LocalAnalyticsClient(fs::path dataFolder, MainThreadQueue& mainThread)
    : folder_(std::move(dataFolder)), mainThread_(mainThread) {}

AnalyticsStatus LocalAnalyticsClient::Probe() const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) return AnalyticsStatus::UnavailableMissing;
    int fd = OpenForAppend(0);
    if (fd < 0) return AnalyticsStatus::UnavailablePermission;
    ::close(fd);
    return AnalyticsStatus::Available;
}

int LocalAnalyticsClient::OpenForAppend(std::size_t adding) const {
    // Not through a link, and without waiting on a FIFO: only a regular file is written.
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(file().c_str(), flags, 0600);
        if (fd < 0) return -1;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            errno = EINVAL;
            return -1;
        }
        // Files written before the events were kept private.
        if ((info.st_mode & 077) != 0) ::fchmod(fd, 0600);
        const bool full = info.st_size > 0 && info.st_size + static_cast<long long>(adding) > maxFileBytes;
        // A full file that could not be moved aside is still appended to.
        if (!full || attempt > 0) return fd;
        ::close(fd);
        ::rename(file().c_str(), previousFile().c_str());
    }
    return -1;
}

AsyncOp<AnalyticsStatus> LocalAnalyticsClient::CheckDependencies() {
    AsyncOp<AnalyticsStatus> op;
    // Answered at the start of the next frame, like a real service's check.
    mainThread_.Post([this, op]() mutable { op.Complete(Probe()); });
    return op;
}

void LocalAnalyticsClient::LogEvent(const std::string& name, const std::string& parameterName,
                                    const std::string& parameterValue) {
    if (!collecting_) return;
    auto now = std::chrono::system_clock::now();
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    nlohmann::json line = {{"time_ms", millis}, {"event", name}, {"params", {{parameterName, parameterValue}}}};
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    int fd = OpenForAppend(text.size());
    if (fd < 0) return;
    // Events are best effort: a line that cannot be written is dropped, the game goes on.
    WriteAll(fd, text);
    ::close(fd);
}

}  // namespace engine
