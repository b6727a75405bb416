/*
 * Passes each message to a list of sinks as one LogEntry that holds only text and a level.
 * Log::Write reduces the context object to a name first, so sinks never handle the object itself.
 * The sinks print entries, keep the latest few, or hold them for searching by level and text.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void ConsoleLogSink::Write(const LogEntry& entry) {
    if (entry.context.empty())
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level), entry.text.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(entry.level), entry.text.c_str(), entry.context.c_str());
}

std::size_t CaptureLogSink::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : entries) n += e.level == level;
    return n;
}

bool CaptureLogSink::Contains(std::string_view text) const {
    for (const auto& e : entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

void RecentLogSink::Write(const LogEntry& entry) {
    // Counts entries received, including those dropped later or never kept.
    ++written_;
    // With zero capacity the test below would match an empty list and pop from it.
    if (capacity_ == 0) return;
    if (lines_.size() == capacity_) lines_.pop_front();
    lines_.push_back(entry);
}

static std::string ContextName(const Object* context) {
    if (!context) return {};
    if (auto go = dynamic_cast<const GameObject*>(context)) return go->name();
    // For a component this reads like "Player (ScoreLabel)": the object's name, then the type.
    if (auto c = dynamic_cast<const Component*>(context)) return c->gameObject().name() + " (" + c->TypeName() + ")";
    return {};
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogEntry entry{level, std::string(text), ContextName(context)};
    for (auto& sink : sinks_) sink->Write(entry);
}

CaptureLogSink& Log::Captured() {
    // The capture sink joins the list on the first call, so earlier messages are not in it; later
    // calls return the same sink.
    if (!capture_) {
        capture_ = std::make_shared<CaptureLogSink>();
        sinks_.push_back(capture_);
    }
    return *capture_;
}

}  // namespace engine
