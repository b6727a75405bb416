#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::progress_figures {

// What both progress stores count the same way.

// Answer times are kept in tenths of a second; the last bucket holds everything from a minute on.
constexpr int kLastTenth = 600;
inline int TenthOf(std::int64_t responseMs) {
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(responseMs, 0) / 100, kLastTenth));
}

// The median answer time from (tenths of a second, answers) in order, of `total` answers: the
// middle answer's tenth, and between two middle ones their mean, to the middle of the tenth.
inline std::int64_t MedianOfTenths(const std::vector<std::pair<int, int>>& counts, int total) {
    if (total <= 0 || counts.empty()) return 0;
    auto nth = [&](int n) {  // the tenth of the n-th answer, from 0
        for (const auto& [tenths, answers] : counts) {
            if (n < answers) return tenths;
            n -= answers;
        }
        return counts.back().first;
    };
    const int lower = nth((total - 1) / 2), upper = nth(total / 2);
    return static_cast<std::int64_t>(lower + upper) * 50 + 50;
}

inline bool IsBlankName(const std::string& name) { return name.find_first_not_of(" \t\r\n") == std::string::npos; }

// An answer's time: its round's start plus its game time, as the stores keep no time per tap.
inline std::int64_t AnswerMs(std::int64_t roundStartedMs, double gameTime) {
    return roundStartedMs + static_cast<std::int64_t>(gameTime * 1000);
}

}  // namespace engine::progress_figures
