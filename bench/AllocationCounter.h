#pragma once

#include <cstddef>

// Counts heap allocations made through the global operator new in this program.
// Include in exactly one benchmark source per binary together with AllocationCounter.cpp.
namespace bench {
std::size_t AllocationCount();
}
