#include "engine/services/AnalyticsClient.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"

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
    std::ofstream out(file(), std::ios::app);
    if (!out) return AnalyticsStatus::UnavailablePermission;
    return AnalyticsStatus::Available;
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
    std::ofstream out(file(), std::ios::app);
    out << line.dump() << '\n';
}

}  // namespace engine
