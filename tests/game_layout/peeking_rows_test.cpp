// The gap a scrolling grid of sheets takes so that its view cuts a row part of the way down.
#include <gtest/gtest.h>

#include "game/layout/PeekingRows.h"

namespace {

TEST(PeekingRows, TheGapLeavesPartOfTheNextRowInViewOrStaysAsAuthored) {
    const PeekingRows rule;  // gaps 12 to 80, a cut between 45 % and 75 % of a row
    constexpr float kCell = 170, kTop = 20, kAuthored = 20;
    struct Case {
        float view;
        int rows;
        bool authored;  // the layout's own gap stands
        const char* why;
    };
    const Case cases[] = {
        {760, 10, false, "four rows end flush with the view"},
        {1700, 12, false, "eight rows end just under it"},
        {620, 10, false, "a sliver of the fourth row only"},
        {700, 10, true, "the fourth row is cut 110 down already"},
        {760, 4, true, "every row fits"},
        {760, 0, true, "no rows"},
        {150, 10, true, "not one whole row: nothing to choose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const float gap = rule.SpacingFor(c.view, kTop, kCell, c.rows, kAuthored);
        if (c.authored) {
            EXPECT_FLOAT_EQ(gap, kAuthored);
            continue;
        }
        EXPECT_GE(gap, rule.minSpacing);
        EXPECT_LE(gap, rule.maxSpacing);
        // The first row the view cannot hold whole shows by a share in range.
        const float room = c.view - kTop;
        const int whole = static_cast<int>((room + gap) / (kCell + gap));
        ASSERT_GE(whole, 1);
        ASSERT_LT(whole, c.rows);
        const float shown = (room - static_cast<float>(whole) * (kCell + gap)) / kCell;
        EXPECT_GE(shown, rule.minPeek - 1e-4f);
        EXPECT_LE(shown, rule.maxPeek + 1e-4f);
    }
}

}  // namespace
