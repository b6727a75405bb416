/*
 * Turns the progress store's figures into the records, chart days and weekly totals of one player,
 * and lays the content's questions out as tabs. BuildFactsMap sends each stored total through
 * RecordOf, which ends in Classify, and files the result under FactKey; Find builds the same key
 * to look it up. MakeFactsTabs reads only the content, so a cell's prompt and its tab's gameMode
 * are what lead from a cell to its record. Nothing here keeps state between calls, and whatever
 * depends on the date takes nowMs from the caller.
 */
#include "game/progress/FactsMap.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "game/core/DataSheet.h"
#include "game/core/GameMode.h"
#include "game/core/GameModeData.h"

namespace progress {

FactState Classify(const FactRecord& fact, std::int64_t nowMs) {
    if (fact.attempts == 0 || fact.recent.empty()) return FactState::NotSeen;
    // A wrong tap is always followed by the right one on the same prompt, so the last answer
    // alone would hide every slip: any wrong one among the latest counts.
    if (std::any_of(fact.recent.begin(), fact.recent.end(), [](const Answer& a) { return !a.correct; }))
        return FactState::Learning;
    // The size test must come first: with fewer than kSecureRun answers, end() - kSecureRun would
    // point before the first one. Correctness needs no second look, since a wrong answer has
    // already returned Learning. The limit is exclusive: times of 2100, 2900 and 3000 ms do not
    // make a run.
    const bool run = static_cast<int>(fact.recent.size()) >= kSecureRun &&
                     std::all_of(fact.recent.end() - kSecureRun, fact.recent.end(),
                                 [](const Answer& a) { return a.responseMs < kSecureMs; });
    // Exactly 30 days without an answer is already stale. A lastSeenMs later than nowMs gives a
    // negative age and counts as fresh.
    if (run && nowMs - fact.lastSeenMs < kStaleMs) return FactState::Secure;
    return FactState::GettingThere;
}

namespace {

// The key is the mode in decimal, the separator and the prompt, so mode 3 with "7 × 8" starts with
// "3" and '\x1f'. Digits never contain the separator, so the first one always ends the mode and
// two different pairs cannot share a key.
void AppendKey(std::string& key, int gameMode, std::string_view prompt) {
    char mode[16];
    // A 32-bit int needs at most 11 characters with its sign, so the buffer is large enough and
    // the error can be ignored.
    auto [end, error] = std::to_chars(mode, mode + sizeof mode, gameMode);
    (void)error;
    key.append(mode, end);
    key += '\x1f';
    key += prompt;
}

}  // namespace

std::string FactKey(int gameMode, std::string_view prompt) {
    std::string key;
    AppendKey(key, gameMode, prompt);
    return key;
}

const FactRecord* FactsMap::Find(int gameMode, std::string_view prompt) const {
    auto it = facts.find(FactKey(gameMode, prompt));
    return it == facts.end() ? nullptr : &it->second;
}

FactRecord RecordOf(const engine::FactTotal& total, std::int64_t nowMs) {
    FactRecord r;
    r.attempts = total.answers;
    r.right = total.right;
    r.medianMs = total.medianMs;
    r.lastSeenMs = total.lastSeenMs;
    for (const auto& [correct, ms] : total.recent) r.recent.push_back({correct, ms});
    // Comes last because Classify reads the attempts, the latest answers and lastSeenMs filled in
    // above.
    r.state = Classify(r, nowMs);
    return r;
}

FactsMap BuildFactsMap(engine::ProgressStore& store, std::int64_t profile, std::int64_t nowMs) {
    FactsMap map;
    for (const engine::FactTotal& total : store.FactTotals(profile)) {
        FactRecord r = RecordOf(total, nowMs);
        ++map.seen;
        if (r.state == FactState::Secure) ++map.secure;
        // emplace leaves an existing key alone, so seen and secure agree with the map only while
        // the store gives one total per mode and prompt.
        map.facts.emplace(FactKey(total.gameMode, total.prompt), std::move(r));
    }
    // Today is the chart's last day; an answer from a clock set ahead counts on its own day.
    const std::int64_t first = nowMs / kDayMs - (kChartDays - 1);
    for (const engine::PracticeDay& day : store.PracticeDays(profile, first)) {
        const std::int64_t slot = day.day - first;
        // If today is day 20000, first is 19971 and today falls in slot 29. Day 20001 would be
        // slot 30, past the array, so it is left out. The check on answers also keeps the mean
        // below from dividing by zero; days skipped or not reported stay at zero.
        if (slot < 0 || slot >= kChartDays || day.answers <= 0) continue;
        DayPoint& point = map.days[static_cast<std::size_t>(slot)];
        point.answers = day.answers;
        point.right = day.right;
        point.meanMs = day.totalMs / day.answers;
    }
    return map;
}

WeekSummary SummariseWeek(const std::vector<engine::RoundRow>& rounds, std::int64_t nowMs) {
    WeekSummary week;
    std::int64_t ms = 0;
    for (const engine::RoundRow& r : rounds) {
        // The window is seven times 24 hours back from now, not calendar days; a round started
        // exactly that long ago is out.
        if (r.startedMs > nowMs || nowMs - r.startedMs >= 7 * kDayMs) continue;
        // A round without a single answer was opened, not played.
        if (r.right + r.wrong == 0) continue;
        ++week.rounds;
        // A round with no end later than its start still counts as a round but adds no time.
        if (r.endedMs > r.startedMs) ms += r.endedMs - r.startedMs;
    }
    // Rounds to the nearest minute once, on the sum: three rounds of 20 seconds make 1 minute,
    // where rounding each would give 0.
    week.minutes = static_cast<int>((ms + 30'000) / 60'000);
    return week;
}

// ---- The map's tabs ---------------------------------------------------------------------

namespace {

// "7 × 8" into 7 and 8 around the given sign; false unless both are whole numbers.
bool TwoNumbers(std::string_view prompt, std::string_view sign, int& a, int& b) {
    const auto at = prompt.find(sign);
    if (at == std::string_view::npos) return false;
    std::string_view left = prompt.substr(0, at), right = prompt.substr(at + sign.size());
    // from_chars skips no spaces and parse wants the whole piece used up, so the sign has to be
    // passed with its surrounding spaces. A prompt such as "? × 8" fails on its left side.
    auto parse = [](std::string_view s, int& out) {
        auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
        return error == std::errc() && end == s.data() + s.size();
    };
    return parse(left, a) && parse(right, b);
}

const GameModeData* ModeOf(const std::vector<engine::Ref<GameModeData>>& modes, GameMode mode) {
    for (const auto& m : modes)
        if (m && m->GameMode == mode) return m.Get();
    return nullptr;
}

std::vector<std::string> Numbers(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(std::to_string(i));
    return out;
}

FactsTab Table(const GameModeData* mode, const char* key, GameMode id, std::string_view sign, bool division) {
    FactsTab tab;
    tab.titleKey = key;
    tab.gameMode = static_cast<int>(id);
    tab.rows = tab.columns = 12;
    tab.rowHeadings = tab.columnHeadings = Numbers(12);
    // A mode the content lacks still gives a full grid with headings, only without cells.
    if (!mode) return tab;
    std::set<std::string> placed;
    for (const auto& sheet : mode->List) {
        if (!sheet) continue;
        for (const std::string& q : sheet->questions) {
            int a = 0, b = 0;
            if (!TwoNumbers(q, sign, a, b) || placed.count(q)) continue;
            int row = a, column = b;
            if (division) {
                // "56 ÷ 8" goes to row 8, column 7. Testing b for zero first keeps the remainder
                // defined, and a division that leaves a remainder has no column to go in.
                if (b == 0 || a % b != 0) continue;
                row = b;
                column = a / b;
            }
            if (row < 1 || row > 12 || column < 1 || column > 12) continue;
            placed.insert(q);
            // Headings run from 1 but cells count from 0, so "7 × 8" is stored at row 6, column 7.
            tab.cells.push_back({q, "", row - 1, column - 1});
        }
    }
    return tab;
}

// Every fact of the mode's sheets (only the named sheet when one is given), each once, in order;
// the caption is the prompt without the words every fact of the tab shares.
FactsTab List(const GameModeData* mode, const char* key, GameMode id, const char* sheetCode, std::string_view drop,
              std::string_view dropAfter) {
    FactsTab tab;
    tab.titleKey = key;
    tab.gameMode = static_cast<int>(id);
    if (!mode) return tab;
    std::set<std::string> placed;
    for (const auto& sheet : mode->List) {
        // A null sheetCode takes the sheets of the whole mode.
        if (!sheet || (sheetCode && sheet->groupCode != sheetCode)) continue;
        for (const std::string& q : sheet->questions) {
            if (!placed.insert(q).second) continue;
            std::string_view caption = q;
            if (caption.substr(0, drop.size()) == drop) caption.remove_prefix(drop.size());
            // With " + ?" to drop, "3 + ?" becomes "3". An empty dropAfter has to be skipped,
            // because find would match it at position 0 and leave no caption.
            if (auto at = dropAfter.empty() ? std::string_view::npos : caption.find(dropAfter); at != std::string_view::npos)
                caption = caption.substr(0, at);
            // The size before this push is the new cell's column, so columns run from 0 without
            // gaps.
            tab.cells.push_back({q, std::string(caption), 0, static_cast<int>(tab.cells.size())});
        }
    }
    tab.rows = 1;
    tab.columns = static_cast<int>(tab.cells.size());
    return tab;
}

}  // namespace

// The tabs come in a fixed order and are present even when their mode is not, in which case they
// hold no cells. Both bonds tabs share one mode and differ by sheet code.
std::vector<FactsTab> MakeFactsTabs(const std::vector<engine::Ref<GameModeData>>& modes) {
    std::vector<FactsTab> tabs;
    tabs.push_back(Table(ModeOf(modes, GameMode::Times_Tables), "facts.times", GameMode::Times_Tables, " × ", false));
    tabs.push_back(Table(ModeOf(modes, GameMode::Division_Facts), "facts.division", GameMode::Division_Facts, " ÷ ", true));
    const GameModeData* bonds = ModeOf(modes, GameMode::Number_Bonds);
    tabs.push_back(List(bonds, "facts.bonds_ten", GameMode::Number_Bonds, "NB-01", "", " + ?"));
    tabs.push_back(List(bonds, "facts.bonds_twenty", GameMode::Number_Bonds, "NB-02", "", " + ?"));
    tabs.push_back(List(ModeOf(modes, GameMode::Doubling), "facts.doubles", GameMode::Doubling, nullptr, "Double ", ""));
    tabs.push_back(List(ModeOf(modes, GameMode::Halving), "facts.halves", GameMode::Halving, nullptr, "Half of ", ""));
    return tabs;
}

}  // namespace progress
