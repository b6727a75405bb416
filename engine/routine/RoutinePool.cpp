#include <array>
#include <new>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

namespace detail {

namespace {
// Frames are rounded up to 64-byte classes; larger ones go straight to the heap. Routines run on
// the main thread only, so the pool needs no lock.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct Pool {
    std::array<std::vector<void*>, kClasses> lists;
    ~Pool() {
        for (auto& list : lists)
            for (void* frame : list) ::operator delete(frame);
    }
};

std::array<std::vector<void*>, kClasses>& FreeLists() {
    static Pool pool;
    return pool.lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kClass - 1) / kClass; }
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& list = FreeLists()[c];
    if (!list.empty()) {
        void* frame = list.back();
        list.pop_back();
        return frame;
    }
    return ::operator new(c * kClass);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto& list = FreeLists()[c];
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace detail

void* Routine::promise_type::operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    detail::FreeRoutineFrame(frame, size);
}

}  // namespace engine
