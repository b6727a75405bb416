// The default random source: the same seed draws the same numbers on every standard library, and
// exactly what the desktop has always drawn, so recorded seeds keep their games.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Random.h"

namespace {

std::vector<int> Draws(std::uint32_t seed, int from, int to, int n) {
    engine::DefaultRandom random(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(random.Range(from, to));
    return out;
}

// Pinned, so a build on another standard library (or a change of the mapping) shows at once.
TEST(DefaultRandom, ASeedsFirstDrawsArePinned) {
    EXPECT_EQ(Draws(1, 0, 10, 8), (std::vector<int>{4, 9, 7, 9, 0, 1, 3, 9}));
    EXPECT_EQ(Draws(7, -5, 95, 6), (std::vector<int>{2, 17, 72, 26, 38, 92}));
    EXPECT_EQ(Draws(3, 5, 5, 2), (std::vector<int>{5, 5}));  // an empty range gives its lower end
}

#ifdef __GLIBCXX__
// The desktop's standard library: every range, including the widest and the one-value range,
// draws what its distribution draws from the same generator, word for word.
TEST(DefaultRandom, DrawsWhatTheDesktopLibraryDraws) {
    struct Range {
        int from, to;
    };
    const Range ranges[] = {{0, 1}, {0, 2}, {0, 10}, {3, 17}, {-5, 5}, {0, 1000003}, {INT_MIN, INT_MAX}};
    for (std::uint32_t seed : {1u, 7u, 42u, 123456789u}) {
        for (Range r : ranges) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " [" << r.from << ", " << r.to << ")");
            engine::DefaultRandom ours(seed);
            std::mt19937 theirs(seed);
            std::uniform_int_distribution<int> dist(r.from, r.to - 1);
            for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Range(r.from, r.to), dist(theirs)) << "draw " << i;
        }
        engine::DefaultRandom ours(seed);
        std::mt19937 theirs(seed);
        std::uniform_int_distribution<std::uint32_t> grid(0, 1u << 24);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(ours.Value(), static_cast<float>(grid(theirs)) / static_cast<float>(1u << 24)) << "fraction " << i;
    }
}
#endif

}  // namespace
