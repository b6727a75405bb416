/*
 * Turns a stored exception into text and reports it as one error line.
 */
#include "engine/core/Failure.h"

#include <cstdio>

#include "engine/core/World.h"

namespace engine {

std::string DescribeException(std::exception_ptr error) {
    try {
        // An exception_ptr can't be read directly, so it is rethrown to reach what(). Rethrowing a
        // null one is undefined, hence the test.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
    return "no exception";
}

void ReportFailure(std::string_view where, std::exception_ptr error) {
    std::string text = "Exception in " + std::string(where) + ": " + DescribeException(error);
    if (World* world = World::Current()) world->log().Error(text);
    else std::fprintf(stderr, "[error] %s\n", text.c_str());
}

}  // namespace engine
