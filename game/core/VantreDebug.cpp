/*
 * Holds the output side of the logging facade: each routine picks a level and passes its text to
 * the current world's log, the Format variants first filling in their numbered places.
 */
#include "game/core/VantreDebug.h"

#include "engine/core/World.h"

namespace VantreStandardClasses {

namespace {
// With no current world there is no log to write to, and the text is dropped.
void Write(engine::LogLevel level, const std::string& text, const engine::Object* context = nullptr) {
    if (auto world = engine::World::Current()) world->log().Write(level, text, context);
}

// Keeps a mismatched format from throwing out of a log call: "{0} of {2}" with two arguments comes
// back as itself plus the error text.
std::string Formatted(const std::string& format, const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        return format + " (format error: " + e.what() + ")";
    }
}
}  // namespace

void VantreDebug::OutputDebugLog(const std::string& logMsg) { Write(engine::LogLevel::Info, logMsg); }

void VantreDebug::OutputLogFormat(const std::string& format, const Args& args) {
    Write(engine::LogLevel::Info, Formatted(format, args));
}

void VantreDebug::OutputWarningLog(const std::string& logMsg) { Write(engine::LogLevel::Warning, logMsg); }

void VantreDebug::OutputWarningLogFormat(const std::string& format, const Args& args) {
    Write(engine::LogLevel::Warning, Formatted(format, args));
}

// The message is not a format, so braces in it reach the log unchanged.
void VantreDebug::OutputErrorLog(const std::string& message) { Write(engine::LogLevel::Error, message); }

void VantreDebug::OutputErrorLogWithTwoParams(const std::string& message, const engine::Object* context) {
    Write(engine::LogLevel::Error, message, context);
}

void VantreDebug::OutputErrorLogFormat(const std::string& format, const Args& args) {
    Write(engine::LogLevel::Error, Formatted(format, args));
}

}  // namespace VantreStandardClasses
