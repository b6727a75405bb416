/*
 * Tests how vertical and horizontal groups divide their room among children, and how the sizes
 * they work from are chosen. The fixture builds a list whose rows carry a LayoutElement; a test
 * adjusts the list or the rows, runs Frame() and compares positions measured from the list's top
 * left corner. Other tests add a ContentSizeFitter, which sizes the list from its rows, or ask
 * LayoutUtility for the sizes directly.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"

namespace {

using engine::LayoutElement;
using engine::RectTransform;
using engine::Vector2;
using engine::VerticalLayoutGroup;

// A 500 x 1000 list hanging from the top of the canvas, rows sized by their min heights as a
// scroll list of results is.
class VerticalListTest : public UiTest {
protected:
    void SetUp() override {
        listRect = Element("List", canvasRect, {500, 1000});
        listRect->SetAnchors({0.5f, 1}, {0.5f, 1});
        // The pivot is on the top edge, so a change of height moves only the bottom edge.
        listRect->SetPivot({0.5f, 1});
        list = listRect->gameObject().AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom: rows start at (20, 30) and have 500 - 40 = 460 of
        // width.
        list->SetPadding({20, 20, 30, 30});
        list->SetSpacing(10);
        // Keeps the unused height out of the rows, so they stay at the sizes their elements ask
        // for.
        list->SetChildForceExpandHeight(false);
    }
    RectTransform* Row(float minHeight) {
        // The 50 x 50 given here does not last: the list sets the row's height from the
        // LayoutElement and, by default, its width too.
        RectTransform* row = Element("Row", listRect, {50, 50});
        row->gameObject().AddComponent<LayoutElement>()->SetMinHeight(minHeight);
        rows.push_back(row);
        return row;
    }
    Vector2 At(std::size_t i) const { return TopLeftIn(*rows[i], *listRect); }

    RectTransform* listRect = nullptr;
    VerticalLayoutGroup* list = nullptr;
    // In the order of creation. Hidden and ignored rows stay in it, so an index does not tell a
    // row's place in the list.
    std::vector<RectTransform*> rows;
};

TEST_F(VerticalListTest, StacksRowsAtTheirMinHeightsWithSpacing) {
    Row(100);
    Row(150);
    Row(50);
    Frame();
    EXPECT_VEC_NEAR(At(0), 20, 30);
    EXPECT_VEC_NEAR(At(1), 20, 140);
    // The rows before it and their gaps add up: 30 + 100 + 10 + 150 + 10 = 300.
    EXPECT_VEC_NEAR(At(2), 20, 300);
    EXPECT_VEC_NEAR(rows[1]->rect().size(), 460, 150);  // forced to the padded width
    EXPECT_NEAR(engine::LayoutUtility::GetMinHeight(*listRect), 60 + 300 + 20, 0.01f);
    // No row sets a preferred height, so the preferred total falls back to the minimum one.
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredHeight(*listRect), 380, 0.01f);
}

TEST_F(VerticalListTest, AContentSizeFitterGrowsTheListDownward) {
    Row(100);
    Row(150);
    Row(50);
    auto fitter = listRect->gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    float top = listRect->localPosition().y;
    Frame();
    EXPECT_VEC_NEAR(listRect->rect().size(), 500, 380);
    // The local position is that of the pivot, on the top edge, so an equal y means the list grew
    // or shrank only at the bottom.
    EXPECT_NEAR(listRect->localPosition().y, top, 0.01f);
    EXPECT_EQ(listRect->drivenBy(), fitter);
    EXPECT_VEC_NEAR(At(2), 20, 300);

    // A row hidden: the list shrinks in the same frame, the rows close up.
    rows[1]->gameObject().SetActive(false);
    Frame();
    // The hidden row takes its gap with it: 60 of padding + 100 + 50 + one gap of 10 = 220.
    EXPECT_VEC_NEAR(listRect->rect().size(), 500, 220);
    EXPECT_VEC_NEAR(At(2), 20, 140);

    // A row added at the end and one grown.
    Row(40);
    rows[0]->GetComponent<LayoutElement>()->SetMinHeight(120);
    Frame();
    EXPECT_VEC_NEAR(listRect->rect().size(), 500, 60 + 120 + 50 + 40 + 20);
    EXPECT_VEC_NEAR(At(3), 20, 30 + 120 + 10 + 50 + 10);

    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::MinSize);
    // The 400 would count under PreferredSize; with MinSize the height stays at 60 + 120 + 50 + 40
    // + 20 = 290.
    rows[3]->GetComponent<LayoutElement>()->SetPreferredHeight(400);
    Frame();
    EXPECT_NEAR(listRect->rect().height, 290, 0.01f);  // min sizes only
}

TEST_F(VerticalListTest, SharesTheRoomLeftByFlexibleSize) {
    // Without padding and spacing the full height goes to the rows, which keeps the sums below
    // plain.
    list->SetPadding({});
    list->SetSpacing(0);
    listRect->SetSizeDelta({500, 500});
    Row(100)->GetComponent<LayoutElement>()->SetFlexibleHeight(1);
    Row(100)->GetComponent<LayoutElement>()->SetFlexibleHeight(3);
    Frame();
    // 300 to share in a 1 : 3 ratio.
    EXPECT_NEAR(rows[0]->rect().height, 175, 0.01f);
    EXPECT_NEAR(rows[1]->rect().height, 325, 0.01f);
    EXPECT_VEC_NEAR(At(1), 0, 175);
}

TEST_F(VerticalListTest, ShrinksPreferredSizesTowardMinWhenShort) {
    list->SetPadding({});
    list->SetSpacing(0);
    listRect->SetSizeDelta({500, 300});
    Row(100)->GetComponent<LayoutElement>()->SetPreferredHeight(200);
    Row(100)->GetComponent<LayoutElement>()->SetPreferredHeight(300);
    Frame();
    // Min total 200, preferred total 500: 300 gets a third of the way from min to preferred.
    EXPECT_NEAR(rows[0]->rect().height, 100 + 100.0f / 3, 0.01f);
    EXPECT_NEAR(rows[1]->rect().height, 100 + 200.0f / 3, 0.01f);
}

TEST_F(VerticalListTest, AlignsRowsThatDoNotFillTheList) {
    Row(100);
    Row(150);
    Row(50);
    list->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    list->SetChildForceExpandWidth(false);
    list->SetChildControlWidth(false);
    // Only the width of 100 counts, as the list no longer sets widths but still sets heights; the
    // 10 gives way to the minimum of 100.
    rows[0]->SetSizeDelta({100, 10});
    Frame();
    // 380 of 1000 used: 620 shared, half above.
    EXPECT_VEC_NEAR(At(0), 20 + (460 - 100) * 0.5f, 30 + 310);
    EXPECT_NEAR(rows[0]->rect().width, 100, 0.01f);  // width left to the row
}

TEST_F(VerticalListTest, ReverseArrangementAndIgnoredRows) {
    Row(100);
    Row(150);
    Row(50);
    rows[1]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    rows[1]->SetAnchoredPosition({7, 7});
    list->SetReverseArrangement(true);
    Frame();
    EXPECT_VEC_NEAR(At(2), 20, 30);
    // The last row comes first, and the ignored one leaves neither room nor a gap: 30 + 50 + 10 =
    // 90.
    EXPECT_VEC_NEAR(At(0), 20, 90);
    EXPECT_VEC_NEAR(rows[1]->anchoredPosition(), 7, 7);
    EXPECT_EQ(rows[1]->drivenBy(), nullptr);
}

TEST_F(UiTest, HorizontalGroupSharesTheWidth) {
    RectTransform* barRect = Element("Bar", canvasRect, {600, 100});
    // Left at its defaults, the group shares out the spare width although no item is flexible: 600
    // - 300 leaves 100 more for each, so 200 apiece.
    barRect->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(Element("Item", barRect, {10, 10}));
        items.back()->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(100);
    }
    Frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_VEC_NEAR(TopLeftIn(*items[static_cast<std::size_t>(i)], *barRect), 200.0f * static_cast<float>(i), 0);
        EXPECT_VEC_NEAR(items[static_cast<std::size_t>(i)]->rect().size(), 200, 100);
    }
}

TEST_F(UiTest, HigherPriorityElementsWinPerValue) {
    RectTransform* rect = Element("Item", canvasRect, {10, 10});
    auto low = rect->gameObject().AddComponent<LayoutElement>();
    auto high = rect->gameObject().AddComponent<LayoutElement>();
    low->SetMinHeight(80);
    low->SetPreferredHeight(200);
    // Priority decides before size does: the 50 set here wins over the larger 80 of the other
    // element.
    high->SetLayoutPriority(2);
    high->SetMinHeight(50);
    EXPECT_NEAR(engine::LayoutUtility::GetMinHeight(*rect), 50, 0.01f);
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredHeight(*rect), 200, 0.01f);  // unset above: falls through
    high->SetPreferredHeight(20);
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredHeight(*rect), 50, 0.01f);  // never below min
    // A disabled element no longer counts, so the lower one's 80 shows again.
    high->SetEnabled(false);
    EXPECT_NEAR(engine::LayoutUtility::GetMinHeight(*rect), 80, 0.01f);
    // Neither element sets a flexible width, and an unset one reads as 0.
    EXPECT_NEAR(engine::LayoutUtility::GetFlexibleWidth(*rect), 0, 0.01f);
}

}  // namespace
