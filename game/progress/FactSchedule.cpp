/*
 * Replays a player's answers into a history per fact, and from that picks what to practise, counts
 * what a round secured and finds the weakest sheet. FactState::Answer holds the rules for one
 * answer; FactSchedule keeps the states by key, and FactsSecured compares two such schedules. Due
 * facts, from a schedule or from the store, are cut to one round by PracticeRoundOf and turned
 * into cards by MakePracticeSheet. Answers must be fed oldest first, since runs and boxes depend
 * on their order.
 */
#include "game/progress/FactSchedule.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "game/core/DataSheet.h"

void FactState::Answer(bool correct, std::int64_t responseMs, std::int64_t atMs) {
    ++answers;
    if (correct) ++right;
    totalMs += responseMs;
    lastMs = atMs;
    // One wrong or slow answer ends the run: quick, quick, slow, quick gives 1, 2, 0, 1.
    quickRun = Leitner::Quick(correct, responseMs) ? quickRun + 1 : 0;
    box = Leitner::NextBox(box, correct, responseMs);
    // Uses the box just computed, so it has to follow NextBox; dueMs is left alone while the box
    // is 0.
    if (scheduled()) dueMs = Leitner::DueMs(box, atMs);
}

void FactSchedule::Add(const engine::FactAttempt& answer) {
    if (answer.prompt.empty()) return;
    FactState& state = facts_[FactKey{answer.gameMode, std::string(answer.prompt)}];
    state.rightAnswer = answer.rightAnswer;
    // A practice round must not overwrite the ordinary sheet the fact came from.
    if (answer.sheetCode != Leitner::kSheetCode) state.sheetCode = answer.sheetCode;
    state.Answer(answer.correct, answer.responseMs, answer.atMs);
}

// Returns nullptr for a fact never answered.
const FactState* FactSchedule::Find(const FactKey& key) const {
    auto it = facts_.find(key);
    return it == facts_.end() ? nullptr : &it->second;
}

std::vector<DueFact> FactSchedule::Due(std::int64_t nowMs) const {
    std::vector<DueFact> due;
    for (const auto& [key, state] : facts_)
        if (state.scheduled() && state.dueMs <= nowMs) due.push_back({key, state});
    // Stable over the map's order, so equal due times come out the same way every time.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueFact& a, const DueFact& b) { return a.state.dueMs < b.state.dueMs; });
    return due;
}

std::vector<DueFact> FactSchedule::NextRound(std::int64_t nowMs) const { return PracticeRoundOf(Due(nowMs)); }

// Keeps the store's order, which PracticeRoundOf relies on. Fields not copied keep their defaults,
// so secure() is false on these states.
std::vector<DueFact> DueFactsOf(const std::vector<engine::ScheduledFact>& facts) {
    std::vector<DueFact> due;
    due.reserve(facts.size());
    for (const auto& f : facts) {
        DueFact d;
        d.key = {f.gameMode, f.prompt};
        d.state.rightAnswer = f.rightAnswer;
        d.state.box = f.box;
        d.state.lastMs = f.lastMs;
        d.state.dueMs = f.dueMs;
        due.push_back(std::move(d));
    }
    return due;
}

std::vector<DueFact> PracticeRoundOf(std::vector<DueFact> due) {
    if (due.empty()) return due;
    const int mode = due.front().key.gameMode;
    std::vector<DueFact> round;
    for (auto& fact : due) {
        // Facts of other modes are passed over, not a stopping point: modes 1, 2, 1 give the first
        // and third facts.
        if (fact.key.gameMode != mode) continue;
        round.push_back(std::move(fact));
        if (round.size() == Leitner::kRoundFacts) break;
    }
    return round;
}

void FactsSecured::Add(const engine::FactAttempt& answer) {
    if (round_ == 0 || passed_) return;
    if (answer.round == round_) {
        reached_ = true;
        after_.Add(answer);
        if (!answer.prompt.empty()) played_.insert({answer.gameMode, std::string(answer.prompt)});
    } else if (!reached_) {
        // Earlier answers feed both schedules, so before_ stops at the round's start while after_
        // goes on through it. The first answer from another round after that closes the count for
        // good.
        before_.Add(answer);
        after_.Add(answer);
    } else {
        passed_ = true;
    }
}

int FactsSecured::count() const {
    int count = 0;
    for (const FactKey& key : played_) {
        const FactState* now = after_.Find(key);
        const FactState* was = before_.Find(key);
        // A run of 2 before the round and one quick right answer in it counts. A fact already
        // secure before does not, even if it was lost and regained within the round.
        if (now && now->secure() && !(was && was->secure())) ++count;
    }
    return count;
}

void SheetTally::Add(const engine::FactAttempt& answer) {
    auto it = tallies_.find(answer.sheetCode);
    if (it == tallies_.end()) it = tallies_.emplace(std::string(answer.sheetCode), Tally{}).first;
    ++it->second.total;
    if (answer.correct) ++it->second.right;
}

std::string SheetTally::Weakest(const std::vector<std::string>& codes) const {
    std::string weakest;
    Tally worst;
    for (const std::string& code : codes) {
        auto it = tallies_.find(code);
        if (it == tallies_.end() || it->second.total == 0) continue;
        const Tally& t = it->second;
        // Shares compared as cross products: no rounding.
        const std::int64_t lhs = t.right * worst.total, rhs = worst.right * t.total;
        const bool weaker = weakest.empty() || lhs < rhs || (lhs == rhs && t.total - t.right > worst.total - worst.right);
        if (weaker) {
            weakest = code;
            worst = t;
        }
    }
    return weakest;
}

namespace {

std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12a" is refused, as are an empty text and a number too
    // large for long long.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

PracticeSheet MakePracticeSheet(const std::vector<DueFact>& facts, const std::vector<const DataSheet*>& sheets) {
    PracticeSheet sheet;
    if (facts.empty()) return sheet;
    std::set<std::string> texts;
    std::vector<long long> numbers;
    // All right answers enter texts before any near miss is offered, so a miss cannot match the
    // answer of a later fact.
    for (const DueFact& fact : facts) {
        sheet.prompts.push_back(fact.key.prompt);
        sheet.answers.push_back(fact.state.rightAnswer);
        texts.insert(fact.state.rightAnswer);
        if (auto n = WholeNumber(fact.state.rightAnswer)) numbers.push_back(*n);
    }
    // A near miss never repeats another card's text, and never is the answer of a fact asked.
    std::vector<std::string> misses;
    auto offer = [&](const std::string& text) {
        if (!text.empty() && texts.insert(text).second) misses.push_back(text);
    };
    auto offerNumber = [&](long long n) {
        if (n >= 0) offer(std::to_string(n));
    };
    for (const DueFact& fact : facts) {
        for (const DataSheet* s : sheets) {
            if (!s) continue;
            auto at = std::find(s->questions.begin(), s->questions.end(), fact.key.prompt);
            if (at == s->questions.end()) continue;
            const auto k = static_cast<std::size_t>(at - s->questions.begin());
            // Checking k > 0 first keeps k - 1 from wrapping round on the first question.
            if (k > 0 && k - 1 < s->answers.size()) offer(s->answers[k - 1]);
            if (k + 1 < s->answers.size()) offer(s->answers[k + 1]);
            break;
        }
        if (auto n = WholeNumber(fact.state.rightAnswer))
            for (long long delta : {-1LL, 1LL, -10LL, 10LL}) offerNumber(*n + delta);
    }
    // A round shows five cards at least, each with its own text: answers of 0 or 1, or ones
    // that are not whole numbers, may need more near misses than the rules above give.
    constexpr std::size_t kFewestCards = 5;
    if (numbers.empty()) numbers.push_back(0);
    // Counts different texts, not cards. A lone answer 0 without sheets has 0, 1 and 10 so far;
    // step 2 adds 2, step 3 adds 3, and negatives are dropped. Steps start at 2 because 1 was
    // already tried.
    for (long long step = 2; texts.size() < kFewestCards; ++step)
        for (long long n : numbers) {
            offerNumber(n + step);
            offerNumber(n - step);
        }
    // Misses go after the facts, each with an empty prompt, so both lists stay the same length.
    for (std::string& miss : misses) {
        sheet.prompts.emplace_back();
        sheet.answers.push_back(std::move(miss));
    }
    return sheet;
}
