/*
 * Turns log calls into text and hands them on, or drops them at compile time. With output on, Text
 * makes a string of the message or format, Pack does so for each format argument, and a private
 * routine writes the result. The switch is kOutput, tested with if constexpr inside templates, so
 * the branch not taken is not instantiated.
 */
#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace VantreStandardClasses {

// The package's logging facade. Every public operation returns at once and writes nothing,
// unless the build turns on VANTRE_DEBUG_OUTPUT (CMake option FACTSPRINT_DEBUG_LOG): then each
// forwards, arguments unchanged, to its private output routine, one call to the platform log.
// Formats use numbered places: "{0} of {1}".
class VantreDebug {
public:
    template <typename T>
    static void Log(const T& logMsg) {
        // With output off, Text(logMsg) is not instantiated, so a type fmt cannot format compiles
        // here and fails once output is turned on. The caller's argument expressions are evaluated
        // either way.
        if constexpr (kOutput) OutputDebugLog(Text(logMsg));
        else (void)logMsg;
    }
    template <typename F, typename... Args>
    static void LogFormat(const F& format, const Args&... args) {
        // LogFormat("{0} of {1}", 3, 10) packs "3" and "10" and logs "3 of 10".
        if constexpr (kOutput) OutputLogFormat(Text(format), Pack(args...));
        else ((void)format, ..., (void)args);
    }
    template <typename T>
    static void LogWarning(const T& logMsg) {
        if constexpr (kOutput) OutputWarningLog(Text(logMsg));
        else (void)logMsg;
    }
    template <typename F, typename... Args>
    static void LogWarningFormat(const F& format, const Args&... args) {
        if constexpr (kOutput) OutputWarningLogFormat(Text(format), Pack(args...));
        else ((void)format, ..., (void)args);
    }
    template <typename T>
    static void LogError(const T& message) {
        if constexpr (kOutput) OutputErrorLog(Text(message));
        else (void)message;
    }
    template <typename T>
    static void LogError(const T& message, const engine::Object* context) {
        // The context is passed on as a pointer and is not turned into text.
        if constexpr (kOutput) OutputErrorLogWithTwoParams(Text(message), context);
        else ((void)message, (void)context);
    }
    template <typename F, typename... Args>
    static void LogErrorFormat(const F& format, const Args&... args) {
        if constexpr (kOutput) OutputErrorLogFormat(Text(format), Pack(args...));
        else ((void)format, ..., (void)args);
    }

private:
#ifdef VANTRE_DEBUG_OUTPUT
    // The macro must be set alike for every source file that includes this header, or the same
    // templates would have differing definitions.
    static constexpr bool kOutput = true;
#else
    static constexpr bool kOutput = false;
#endif
    using Args = fmt::dynamic_format_arg_store<fmt::format_context>;

    static void OutputDebugLog(const std::string& logMsg);
    static void OutputLogFormat(const std::string& format, const Args& args);
    static void OutputWarningLog(const std::string& logMsg);
    static void OutputWarningLogFormat(const std::string& format, const Args& args);
    static void OutputErrorLog(const std::string& message);
    static void OutputErrorLogWithTwoParams(const std::string& message, const engine::Object* context);
    static void OutputErrorLogFormat(const std::string& format, const Args& args);

    // "none" (a null text) reads as "Null".
    static std::string Text(const char* s) { return s ? std::string(s) : std::string("Null"); }
    // Takes a literal nullptr, which would otherwise pick the generic template below.
    static std::string Text(std::nullptr_t) { return "Null"; }
    template <typename T>
    static std::string Text(const T& value) {
        // String-like values are copied as they are; others go through fmt, so 0.5 gives "0.5" and
        // true gives "true".
        if constexpr (std::is_convertible_v<const T&, std::string_view>) return std::string(std::string_view(value));
        else return fmt::format("{}", value);
    }
    template <typename... A>
    static Args Pack(const A&... args) {
        // Each argument is stored as a string, so a number spec such as "{0:.2f}" does not fit it
        // and ends in the format error text.
        Args store;
        (store.push_back(Text(args)), ...);
        return store;
    }
};

}  // namespace VantreStandardClasses
