#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

// Spaced practice in five boxes. A fact joins box 1 the first time it is answered wrongly or
// slowly; a wrong answer sends it back to box 1, a quick right one moves it up a box, a slow
// right one leaves it where it is. A fact is due again its box's interval after its last answer.
// The one place the rule lives: the progress stores keep each fact's box with this as answers
// are recorded, and the game replays answers with it.
struct LeitnerBoxes {
    static constexpr int kBoxes = 5;
    static constexpr std::array<int, kBoxes> kIntervalDays{0, 1, 3, 7, 14};
    static constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
    // A right answer faster than this counts as known.
    static constexpr std::int64_t kQuickMs = 3000;

    static constexpr bool Quick(bool correct, std::int64_t responseMs) { return correct && responseMs < kQuickMs; }
    // The box after an answer to a fact in `box` (0: not in the schedule).
    static constexpr int NextBox(int box, bool correct, std::int64_t responseMs) {
        const bool quick = Quick(correct, responseMs);
        if (box <= 0) return quick ? 0 : 1;
        if (!correct) return 1;
        return quick ? std::min(box + 1, kBoxes) : box;
    }
    // When a fact in `box` (1 and up) last answered at `lastMs` is due.
    static constexpr std::int64_t DueMs(int box, std::int64_t lastMs) {
        return lastMs + kIntervalDays[static_cast<std::size_t>(std::clamp(box, 1, kBoxes) - 1)] * kDayMs;
    }
};

}  // namespace engine
