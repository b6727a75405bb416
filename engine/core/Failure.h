#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

// Logs an exception that escaped a call-back, listener or routine, at error level, naming where
// it came from. Goes to the current world's log, or to standard error when there is no world.
void ReportFailure(std::string_view where, std::exception_ptr error);

// The text of an exception for a log line.
std::string DescribeException(std::exception_ptr error);

}  // namespace engine
