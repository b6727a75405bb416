#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context;  // name of the object the line is about, if any
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[warning] text" lines to standard error.
class ConsoleLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Keeps every line, for tests.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    std::size_t Count(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::vector<LogEntry> entries;
};

// Keeps the last `capacity` lines, numbered from the first line ever written, so a reader can
// ask for what came after the last line it saw and tell how many it missed.
class RecentLogSink : public LogSink {
public:
    explicit RecentLogSink(std::size_t capacity) : capacity_(capacity) {}
    void Write(const LogEntry& entry) override;
    // Lines written so far, kept or not.
    std::size_t written() const { return written_; }
    // The number of the oldest line still kept.
    std::size_t oldest() const { return written_ - lines_.size(); }
    // A kept line by its number, oldest() <= number < written().
    const LogEntry& line(std::size_t number) const { return lines_[number - oldest()]; }

private:
    std::size_t capacity_;
    std::size_t written_ = 0;
    std::deque<LogEntry> lines_;
};

// The platform log: information, warning and error lines, fanned out to every sink.
class Log {
public:
    void Info(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Info, text, context); }
    void Warning(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Warning, text, context); }
    void Error(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Error, text, context); }
    void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    void AddSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }
    void ClearSinks() { sinks_.clear(); }

    // A capture sink, added on first use; tests read the lines from it.
    CaptureLogSink& Captured();

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
    std::shared_ptr<CaptureLogSink> capture_;
};

}  // namespace engine
