#pragma once

// What a grown-up sees of one player's learning: every fact the player met, how it went and how
// well it is known now, and the player's last weeks of practice. Built from the figures the store
// keeps per fact and per day; everything that depends on the day takes the time it is asked at,
// so the same answers read the same way in a test at any date.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/ProgressStore.h"

class GameModeData;

namespace progress {

// How well a fact is known, from its latest answers.
enum class FactState { NotSeen, Learning, GettingThere, Secure };

// Learning: a wrong answer among the last kSecureRun. Secure: the last kSecureRun answers
// right, each within kSecureMs. Getting there: right lately, but not (yet) secure. A secure fact
// not met for kStaleMs shows as getting there again, so a long break asks for a refresher.
inline constexpr int kSecureRun = 3;  // the store keeps a fact's latest three answers
inline constexpr std::int64_t kSecureMs = 3000;
inline constexpr std::int64_t kDayMs = engine::kMsPerDay;
inline constexpr std::int64_t kStaleMs = 30 * kDayMs;
// The chart's days, today last.
inline constexpr int kChartDays = 30;

struct Answer {
    bool correct = false;
    std::int64_t responseMs = 0;
};

struct FactRecord {
    int attempts = 0;
    int right = 0;
    std::int64_t medianMs = 0;  // over every answer, to a tenth of a second
    std::int64_t lastSeenMs = 0;
    // The latest answers, oldest first; at most kSecureRun.
    std::vector<Answer> recent;
    FactState state = FactState::NotSeen;
};

FactState Classify(const FactRecord& fact, std::int64_t nowMs);

// One day of the chart (a UTC day).
struct DayPoint {
    int answers = 0;
    int right = 0;
    std::int64_t meanMs = 0;
};

struct FactsMap {
    // Keyed by FactKey.
    std::unordered_map<std::string, FactRecord> facts;
    std::array<DayPoint, kChartDays> days{};
    int seen = 0;
    int secure = 0;

    // The record of a fact; null when it was never answered.
    const FactRecord* Find(int gameMode, std::string_view prompt) const;
};

// A fact is its prompt within its game mode.
std::string FactKey(int gameMode, std::string_view prompt);

// The map of a fact's figures as the store keeps them.
FactRecord RecordOf(const engine::FactTotal& total, std::int64_t nowMs);

FactsMap BuildFactsMap(engine::ProgressStore& store, std::int64_t profile, std::int64_t nowMs);

// The practice of the last seven days, from the player's rounds.
struct WeekSummary {
    int rounds = 0;
    int minutes = 0;
};
WeekSummary SummariseWeek(const std::vector<engine::RoundRow>& rounds, std::int64_t nowMs);

// ---- The map's tabs ---------------------------------------------------------------------

// One fact's place on a tab: its prompt as the content gives it, and the short caption its cell
// shows where the tab has no row and column headings.
struct FactCell {
    std::string prompt;
    std::string caption;
    int row = 0;
    int column = 0;
};

struct FactsTab {
    std::string titleKey;  // a menu text
    int gameMode = 0;
    int rows = 0;
    int columns = 0;
    // Headings for a table (times and division); empty for a list of facts.
    std::vector<std::string> rowHeadings;
    std::vector<std::string> columnHeadings;
    std::vector<FactCell> cells;
};

// The tabs, from the content's topics: the 12 x 12 multiplication table (rows: the first
// number, columns: the second), division (rows: the divisor, columns: the answer), number
// bonds to 10 and to 20, doubles and halves (each fact once, in the content's order). A fact
// the content does not hold has no cell.
std::vector<FactsTab> MakeFactsTabs(const std::vector<engine::Ref<GameModeData>>& modes);

}  // namespace progress
