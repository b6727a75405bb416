#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "backends/sdl/TextureCache.h"

namespace {

SDL_Surface* Square(int side) { return SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888); }

// What the screen stops drawing goes, by age or by budget, least recently used first; what the
// frame draws stays whatever the budget, so memory follows the screen rather than the history.
TEST(TextureCache, ExpiresWhatTheScreenNoLongerDraws) {
    constexpr std::size_t square = 16 * 16 * 4;
    backends::TextureCache cache(3 * square, 5);
    cache.Keep("old", Square(16));
    cache.EndFrame();
    cache.Keep("older", Square(16));
    cache.Keep("kept", Square(16));
    for (int frame = 0; frame < 6; ++frame) {
        ASSERT_FALSE(cache.Find("kept").empty());
        cache.EndFrame();
    }
    EXPECT_TRUE(cache.Find("old").empty()) << "unused for its keep time";
    EXPECT_TRUE(cache.Find("older").empty());
    EXPECT_FALSE(cache.Find("kept").empty());
    EXPECT_EQ(cache.bytes(), square);
    EXPECT_EQ(cache.freed(), 2 * square);

    // Over the budget: the least recently used go, this frame's stay even past the budget.
    cache.EndFrame();
    cache.Keep("a", Square(16));
    cache.EndFrame();
    cache.Keep("b", Square(16));
    cache.Find("kept");
    cache.EndFrame();
    for (const char* name : {"c", "d", "e"}) cache.Keep(name, Square(16));
    cache.Find("kept");
    cache.EndFrame();
    EXPECT_TRUE(cache.Find("a").empty());
    EXPECT_TRUE(cache.Find("b").empty());
    for (const char* name : {"c", "d", "e", "kept"}) EXPECT_FALSE(cache.Find(name).empty()) << name;
    EXPECT_EQ(cache.bytes(), 4 * square) << "everything in use stays, over the budget";

    // A new screen's first frame: what it did not draw goes at once.
    cache.EndFrame();
    cache.Find("c");
    cache.DropUnused();
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_FALSE(cache.Find("c").empty());
}

}  // namespace
