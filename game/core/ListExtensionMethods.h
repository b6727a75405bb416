#pragma once

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace VantreStandardClasses {

struct ListExtensionMethods {
    // Forward Fisher-Yates on the world's shared random source: for i = 0 .. n-2, swap element
    // i with element Range(i, n). Lists of 0 or 1 elements are left alone and draw nothing.
    template <typename List>
    static void Shuffle(List& ts) {
        engine::World* world = engine::World::Current();
        if (!world) return;
        Shuffle(ts, world->random());
    }

    template <typename List>
    static void Shuffle(List& ts, engine::RandomSource& random) {
        const int n = static_cast<int>(ts.size());
        for (int i = 0; i < n - 1; ++i) {
            int j = random.Range(i, n);
            auto a = ts[i];
            auto b = ts[j];
            ts[i] = b;
            ts[j] = a;
        }
    }
};

}  // namespace VantreStandardClasses
