/*
 * Turns the finished round's right and wrong counts into stars, a line of text and a best score
 * kept per sheet. Start does it all in one pass: it reads the session, lights the stars and the
 * line from StarsFor's result, then compares the score with the stored best. With no session the
 * counts and the score stay 0, so the screen still shows one star.
 */
#include "game/round/RoundSummary.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/UseData.h"

int RoundSummary::StarsFor(int right, int asked) {
    if (asked <= 0 || right <= 0) return 1;
    // Whole-number shares, so 9 of 10 is three stars exactly and never a rounding away.
    const long long r = right, a = asked;
    // Both sides are scaled by ten: 8 of 9 compares 80 with 81 and misses three stars, then passes
    // 80 against 54 for two.
    if (r * 10 >= a * 9) return 3;
    if (r * 10 >= a * 6) return 2;
    return 1;
}

const char* RoundSummary::LineKeyFor(int stars) {
    if (stars >= 3) return "end.great";
    if (stars == 2) return "end.good";
    return "end.keep";
}

std::string RoundSummary::BestScoreKey(const std::string& sheetCode) { return "BestScore_" + sheetCode; }

namespace {

// The session keeps the score as text; anything unreadable counts as no score.
int ScoreOf(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "120x" reads as 120 and the check
    // on `end` is what refuses it.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

void RoundSummary::Start() {
    UseData* data = UseData::instance.Get().Get();
    int right = 0, asked = 0, score = 0;
    std::string sheet;
    if (data) {
        right = data->tempNumRight;
        asked = data->tempNumRight + data->tempNumWrong;
        score = ScoreOf(data->tempTotScore);
        sheet = data->activeDataCode;
    }
    stars_ = StarsFor(right, asked);
    for (int i = 0; i < 3; ++i)
        if (starsLit[i]) starsLit[i]->SetActive(i < stars_);
    const int line = stars_ - 1;
    for (int i = 0; i < 3; ++i)
        if (lines[i]) lines[i]->SetActive(i == line);

    auto& prefs = world().prefs();
    const std::string key = BestScoreKey(sheet);
    best_ = prefs.GetInt(key, 0);
    // A tie writes nothing, and without a sheet code the score has no key of its own to go under.
    if (!sheet.empty() && score > best_) {
        best_ = score;
        prefs.SetInt(key, score);
        prefs.Save();
    }
    if (bestText) bestText->SetText(std::to_string(best_));
}
