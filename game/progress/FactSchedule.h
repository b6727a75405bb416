#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Leitner.h"
#include "engine/services/ProgressStore.h"

class DataSheet;

// A fact is its prompt within its game mode: "6 × 7" in the times tables and the same prompt in
// a level are two facts, each with its own history.
struct FactKey {
    int gameMode = 0;
    std::string prompt;
    // Spelled out rather than a defaulted <=>: the browser build's standard library has no
    // three-way comparison for strings.
    friend bool operator==(const FactKey& a, const FactKey& b) { return a.gameMode == b.gameMode && a.prompt == b.prompt; }
    friend bool operator<(const FactKey& a, const FactKey& b) {
        return a.gameMode != b.gameMode ? a.gameMode < b.gameMode : a.prompt < b.prompt;
    }
};

// The practice boxes, and how the game uses them.
struct Leitner : engine::LeitnerBoxes {
    // Quick right answers in a row that make a fact secure.
    static constexpr int kSecureRun = 3;
    // The most facts one practice round takes.
    static constexpr std::size_t kRoundFacts = 20;
    // The sheet code practice rounds are recorded under.
    static constexpr const char* kSheetCode = "TRICKY";
};

// One fact's standing after the answers seen so far.
struct FactState {
    std::string rightAnswer;
    std::string sheetCode;  // the last ordinary sheet it was played in
    int box = 0;            // 0: not in the schedule (never answered wrongly or slowly)
    std::int64_t lastMs = 0;
    std::int64_t dueMs = 0;  // meaningful once scheduled
    int answers = 0;
    int right = 0;
    std::int64_t totalMs = 0;
    int quickRun = 0;  // the latest answers that were right and quick, in a row

    bool scheduled() const { return box > 0; }
    bool secure() const { return quickRun >= Leitner::kSecureRun; }
    void Answer(bool correct, std::int64_t responseMs, std::int64_t atMs);
};

struct DueFact {
    FactKey key;
    FactState state;
};

// Every fact of one profile, replayed from its answers.
class FactSchedule {
public:
    // Answers in the order they were given.
    void Add(const engine::FactAttempt& answer);
    const std::map<FactKey, FactState>& facts() const { return facts_; }
    const FactState* Find(const FactKey& key) const;

    // The scheduled facts due at `nowMs`, the longest overdue first.
    std::vector<DueFact> Due(std::int64_t nowMs) const;
    // What a practice round takes: the longest overdue fact's game mode (a round is recorded
    // under one), and at most Leitner::kRoundFacts of its due facts, longest overdue first.
    std::vector<DueFact> NextRound(std::int64_t nowMs) const;

private:
    std::map<FactKey, FactState> facts_;
};

// What a practice round takes of the due facts (longest overdue first): the first one's game
// mode (a round is recorded under one), and at most Leitner::kRoundFacts of its facts.
std::vector<DueFact> PracticeRoundOf(std::vector<DueFact> due);
// The facts the store has due, as the schedule would give them.
std::vector<DueFact> DueFactsOf(const std::vector<engine::ScheduledFact>& facts);

// How many facts answered in one round became secure in it: secure after its last answer and
// not before its first. Fed the answers oldest first; a round's answers come together.
class FactsSecured {
public:
    explicit FactsSecured(std::int64_t round) : round_(round) {}
    void Add(const engine::FactAttempt& answer);
    int count() const;

private:
    std::int64_t round_;
    bool reached_ = false, passed_ = false;
    FactSchedule before_, after_;
    std::set<FactKey> played_;
};

// Right and wrong answers per sheet.
class SheetTally {
public:
    void Add(const engine::FactAttempt& answer);
    // The sheet among `codes` with the lowest share of right answers (ties: the one with more
    // wrong answers, then the earlier in `codes`); "" when none of them was played.
    std::string Weakest(const std::vector<std::string>& codes) const;

private:
    struct Tally {
        std::int64_t right = 0, total = 0;
    };
    std::map<std::string, Tally, std::less<>> tallies_;
};

// The lists of a practice sheet, entry k of one belonging to entry k of the other. Entries with
// an empty prompt are near misses: cards that are never asked.
struct PracticeSheet {
    std::vector<std::string> prompts;
    std::vector<std::string> answers;
};

// The due facts with near misses of their answers: the answers next to each fact in its own
// sheet, and for whole numbers the answer ± 1 and ± 10. There are always at least five
// different card texts when any fact is given. `sheets` are the facts' game mode's sheets.
PracticeSheet MakePracticeSheet(const std::vector<DueFact>& facts, const std::vector<const DataSheet*>& sheets);
