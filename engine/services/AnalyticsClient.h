#pragma once

#include <filesystem>
#include <string>

#include "engine/routine/AsyncOp.h"

namespace engine {

class MainThreadQueue;

enum class AnalyticsStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableOther,
};

const char* AnalyticsStatusName(AnalyticsStatus status);

// The client's default app: what events are recorded for.
struct AnalyticsApp {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

// An analytics service client: an asynchronous readiness check, the default app handle,
// collection on or off, and events with one named text parameter.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    // Completes on the main thread.
    virtual AsyncOp<AnalyticsStatus> CheckDependencies() = 0;
    virtual AnalyticsApp DefaultApp() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) = 0;
};

// Keeps events on this machine: one JSON object a line in <data folder>/analytics.jsonl, only
// while collection is on. The readiness check succeeds when the data folder can be written.
// The file is readable by its owner only and never opened through a link; once it passes
// maxFileBytes it becomes analytics.jsonl.1 (replacing the one before) and a new file starts.
class LocalAnalyticsClient : public AnalyticsClient {
public:
    LocalAnalyticsClient(std::filesystem::path dataFolder, MainThreadQueue& mainThread);

    AsyncOp<AnalyticsStatus> CheckDependencies() override;
    AnalyticsApp DefaultApp() override { return {"factsprint"}; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) override;

    bool collecting() const { return collecting_; }
    std::filesystem::path file() const { return folder_ / "analytics.jsonl"; }
    std::filesystem::path previousFile() const { return folder_ / "analytics.jsonl.1"; }

    static constexpr long long maxFileBytes = 1024 * 1024;

private:
    AnalyticsStatus Probe() const;
    // The file opened for appending, rotated first when it is full; -1 (errno set) on failure.
    int OpenForAppend(std::size_t adding) const;

    std::filesystem::path folder_;
    MainThreadQueue& mainThread_;
    bool collecting_ = false;
};

}  // namespace engine
