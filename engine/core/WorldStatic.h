#pragma once

#include <cstdint>

namespace engine {

std::uint64_t CurrentWorldGeneration();

// Class-wide state (a static field of a behaviour) that holds one value per World: it reads as a
// fresh T{} again as soon as a new World has been created, so every test starts clean.
//
//   static inline engine::WorldStatic<engine::Ref<GameManager>> instance;
template <typename T>
class WorldStatic {
public:
    T& Get() {
        std::uint64_t gen = CurrentWorldGeneration();
        if (gen != generation_) {
            value_ = T{};
            generation_ = gen;
        }
        return value_;
    }
    WorldStatic& operator=(const T& value) {
        Get() = value;
        return *this;
    }
    operator T&() { return Get(); }
    T* operator->() { return &Get(); }
    T& operator*() { return Get(); }

private:
    T value_{};
    std::uint64_t generation_ = 0;
};

}  // namespace engine
