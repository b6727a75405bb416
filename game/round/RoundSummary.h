#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// The end screen's reward: one to three stars by the share of right taps, a line of
// encouragement that fits them, and the best score this computer has seen for the sheet.
// It only reads the session state the round left behind and writes one preference.
class RoundSummary : public engine::Component {
public:
    // Stars for a round: three from 90 % right taps, two from 60 %, one otherwise (a round
    // without a tap too: it still earns its one star and the encouraging line).
    static int StarsFor(int right, int asked);
    // The text key of the line shown for that many stars.
    static const char* LineKeyFor(int stars);
    // The preference key of a sheet's best score.
    static std::string BestScoreKey(const std::string& sheetCode);

    // Each star's lit picture; the unlit ones are drawn beneath them.
    std::array<engine::Ref<engine::GameObject>, 3> starsLit;
    // One line per star count (index 0: one star), each a label in the current language.
    std::array<engine::Ref<engine::GameObject>, 3> lines;
    engine::Ref<engine::Label> bestText;

    int stars() const { return stars_; }
    int best() const { return best_; }

protected:
    void Start() override;

private:
    int stars_ = 1;
    int best_ = 0;
};
