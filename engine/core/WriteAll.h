#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Writes every byte to an open file descriptor, going on after short writes and interruptions.
// Returns 0, or the errno of the write that failed (ENOSPC for one that wrote nothing); `written`
// gets how many bytes made it either way.
int WriteAll(int fd, std::string_view bytes, std::size_t* written = nullptr);

}  // namespace engine
