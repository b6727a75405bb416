/*
 * Drains a buffer into a descriptor by repeated write calls; empty input makes none and returns 0.
 */
#include "engine/core/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace engine {

int WriteAll(int fd, std::string_view bytes, std::size_t* written) {
    std::size_t done = 0;
    int failed = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so a fixed code stands in.
            failed = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (written) *written = done;
    return failed;
}

}  // namespace engine
