/*
 * Checks the list of draw commands that the UI makes from its elements, and the record used to
 * tell whether a drawing has changed. The list tests build a small tree through the fixture, run
 * frames and compare the commands: their order, their rectangles in screen pixels and their
 * colours after fading. The record test works on hand-made lists without a world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "WidgetFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"

using engine::Color;
using engine::DrawKind;
using engine::Rect;

class DrawListTest : public WidgetTest {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingRenderer>();
        // The world takes ownership; this pointer is usable only while that service remains
        // installed.
        renderer = owned.get();
        world.SetService<engine::Renderer>(std::move(owned));
    }
    RecordingRenderer* renderer = nullptr;
};

TEST_F(DrawListTest, HeadlessWorldsDrawNothing) {
    // Takes the renderer out again, so the test looks at the UI system's own list and no longer at
    // the renderer pointer.
    world.SetService<engine::Renderer>(nullptr);
    Element("Panel", canvas, 0, 0, 100, 100)->AddComponent<engine::Image>();
    Frame();
    EXPECT_TRUE(ui->drawList().commands.empty());
}

TEST_F(DrawListTest, SnapshotOfASmallTree) {
    engine::Sprite card("ui/card", 200, 100);
    engine::Sprite stripes("bg/stripes", 64, 64);

    auto* panel = Element("Panel", canvas, 100, 100, 800, 600);
    auto* background = panel->AddComponent<engine::Image>();
    background->look = engine::ImageLook::Rounded;
    background->cornerRadius = 24;
    background->shadow = 12;
    background->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // Fades the panel and what lies below it: each alpha expected further down is the element's
    // own, 1, times 0.5.
    group->alpha = 0.5f;

    auto* strip = Element("Strip", panel, 0, 0, 800, 100)->AddComponent<engine::RawImage>();
    strip->texture = &stripes;
    strip->uvRect = {0, 0.25f, 4, 1};

    auto* picture = Element("Card", panel, 100, 200, 400, 400)->AddComponent<engine::Image>();
    picture->sprite = &card;
    picture->preserveAspect = true;

    auto* label = Element("Title", panel, 0, 500, 800, 100)->AddComponent<engine::Label>();
    label->SetFontSize(50);
    label->SetAlignment(engine::TextAnchor::UpperLeft);
    // The markup splits the text into two runs, each with its own command.
    label->SetText("<color=red>6</color> x 7");

    auto* hidden = Element("Hidden", panel, 0, 0, 10, 10);
    hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);
    auto* faded = Element("Faded", panel, 0, 0, 10, 10);
    // A group at alpha 0 drops its whole subtree, so Child has no command although its object is
    // active.
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    Element("Child", faded, 0, 0, 10, 10)->AddComponent<engine::Image>();

    Frame();
    const auto& c = renderer->commands;
    // Panel, strip, card and two text runs; Hidden and Faded add nothing. It is an ASSERT because
    // the lines below index into the list.
    ASSERT_EQ(c.size(), 5u);

    EXPECT_EQ(c[0].kind, DrawKind::Panel);
    EXPECT_EQ(c[0].rect, Rect(100, 100, 800, 600));
    EXPECT_EQ(c[0].color, Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(c[0].raw.cornerRadius, 24);
    EXPECT_EQ(c[0].raw.shadow, 12);

    EXPECT_EQ(c[1].kind, DrawKind::Texture);
    EXPECT_EQ(c[1].name, "bg/stripes");
    EXPECT_EQ(c[1].rect, Rect(100, 100, 800, 100));
    EXPECT_EQ(c[1].raw.uv, Rect(0, 0.25f, 4, 1));
    EXPECT_EQ(c[1].color, Color(1, 1, 1, 0.5f));

    EXPECT_EQ(c[2].kind, DrawKind::Sprite);
    EXPECT_EQ(c[2].name, "ui/card");
    // The card's box starts at (200, 300). At 2:1 the 400 wide picture is 200 high, and centring
    // it raises y by (400 - 200) / 2 to 400.
    EXPECT_EQ(c[2].rect, Rect(200, 400, 400, 200));  // 2:1 fitted into the 400 x 400 square

    // "6" in red, then " x 7" in the label's colour, both on one baseline, half faded.
    EXPECT_EQ(c[3].kind, DrawKind::Text);
    EXPECT_EQ(c[3].text, "6");
    EXPECT_EQ(c[3].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(c[4].text, " x 7");
    EXPECT_EQ(c[4].color, Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(c[3].rect.x, 100);
    // The box's top is 100 + 500 + 100 = 700, so the baseline is at 700 - 40 = 660.
    EXPECT_FLOAT_EQ(c[3].rect.y, 700 - 50 * 0.8f);  // baseline: the box's top less the ascent
    // The second run starts where the first ends: the one character advances 0.55 of the font
    // size, 27.5 pixels.
    EXPECT_FLOAT_EQ(c[4].rect.x, 100 + 50 * 0.55f);
    EXPECT_FLOAT_EQ(c[4].rect.y, c[3].rect.y);
    EXPECT_FLOAT_EQ(c[3].raw.fontPixels, 50);
}

// The canvases are made in the order 0, 2, -3 but draw as -3, 0, 2. At 960 / 1920 = 0.5 a 10 unit
// square comes out 5 pixels wide.
TEST_F(DrawListTest, CanvasesDrawInSortingOrderAndScaleWithTheScreen) {
    auto* top = MakeCanvas("Top", 2);
    Element("A", top, 0, 0, 10, 10)->AddComponent<engine::Image>()->color = Color(1, 0, 0);
    auto* bottom = MakeCanvas("Bottom", -3);
    Element("B", bottom, 0, 0, 10, 10)->AddComponent<engine::Image>()->color = Color(0, 1, 0);
    Element("C", canvas, 0, 0, 10, 10)->AddComponent<engine::Image>()->color = Color(0, 0, 1);
    world.screen().SetSize(960, 540);  // half the reference size
    Frame();
    ASSERT_EQ(renderer->commands.size(), 3u);
    EXPECT_EQ(renderer->commands[0].color, Color(0, 1, 0));
    EXPECT_EQ(renderer->commands[1].color, Color(0, 0, 1));
    EXPECT_EQ(renderer->commands[2].color, Color(1, 0, 0));
    EXPECT_EQ(renderer->commands[2].rect, Rect(0, 0, 5, 5));
}

TEST_F(DrawListTest, AScrollViewClipsItsContentAndTheListIsReused) {
    auto* view = Element("Scroll View", canvas, 100, 100, 400, 400);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The content's top meets the view's: 100 - 200 + 600 = 500. As placed, the row lies at y -100
    // to 0, below the view's lower edge at 100, and its command is still expected inside the clip
    // pair.
    auto* content = Element("Content", view, 0, -200, 400, 600);
    scroll->content = content->GetComponent<engine::RectTransform>();
    Element("Row", content, 0, 0, 400, 100)->AddComponent<engine::Image>();
    Frame();
    const auto& c = renderer->commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].kind, DrawKind::PushClip);
    EXPECT_EQ(c[0].rect, Rect(100, 100, 400, 400));
    EXPECT_EQ(c[1].kind, DrawKind::Panel);
    EXPECT_EQ(c[2].kind, DrawKind::PopClip);

    // A steady frame refills the same storage.
    const engine::DrawCommand* storage = ui->drawList().commands.data();
    Frame();
    Frame();
    // The same address after two more frames means that the list kept its buffer.
    EXPECT_EQ(ui->drawList().commands.data(), storage);
    EXPECT_EQ(renderer->frames, 3);
}

// The record a window keeps of what it shows: the same drawing matches whatever storage its
// names and texts sit in (a label's text is rebuilt every frame), and any one difference,
// in any field of any command, does not.
TEST(DrawListRecord, MatchesTheSameDrawingAndNothingElse) {
    std::string name = "card", text = "6 × 7";
    // The list refers to the characters behind n and t, so the caller's strings must outlive it.
    auto make = [&](std::string_view n, std::string_view t) {
        engine::DrawList list;
        list.Add(DrawKind::PushClip).rect = Rect(0, 0, 50, 50);
        auto& sprite = list.Add(DrawKind::Sprite);
        sprite.rect = Rect(1, 2, 30, 40);
        sprite.color = Color::White();
        sprite.name = n;
        sprite.border = 4;
        auto& label = list.Add(DrawKind::Text);
        label.rect = Rect(5, 10, 20, 8);
        label.text = t;
        label.fontPixels = 24;
        list.Add(DrawKind::PopClip);
        return list;
    };
    engine::DrawListRecord record;
    const engine::DrawList shown = make(name, text);
    EXPECT_FALSE(record.Matches(shown)) << "nothing kept yet";
    record.Keep(shown);
    std::string otherName = name, otherText = text;
    EXPECT_TRUE(record.Matches(make(otherName, otherText))) << "same content in other storage";
    // Overwrites the strings that the kept list referred to; a record that had stored only
    // references would no longer match.
    name = "gone";
    text = "gone!";
    EXPECT_TRUE(record.Matches(make("card", "6 × 7"))) << "the record owns its copies";

    struct Change {
        const char* what;
        void (*apply)(engine::DrawList&);
    };
    // Each row changes one thing: command 0 is the clip, 1 the sprite, 2 the text. The last two
    // rows leave the common commands equal, so only the number of commands tells them apart. A
    // field added to DrawCommand needs a row here to be covered.
    const Change changes[] = {
        {"kind", [](engine::DrawList& l) { l.commands[1].kind = DrawKind::Texture; }},
        {"rect", [](engine::DrawList& l) { l.commands[1].rect.x += 1; }},
        {"colour", [](engine::DrawList& l) { l.commands[1].color.a = 0.5f; }},
        {"border", [](engine::DrawList& l) { l.commands[1].border = 5; }},
        {"uv", [](engine::DrawList& l) { l.commands[1].uv.y = 0.25f; }},
        {"corner", [](engine::DrawList& l) { l.commands[1].cornerRadius = 3; }},
        {"shadow", [](engine::DrawList& l) { l.commands[1].shadow = 3; }},
        {"name", [](engine::DrawList& l) { l.commands[1].name = "cart"; }},
        {"text", [](engine::DrawList& l) { l.commands[2].text = "6 × 8"; }},
        {"font size", [](engine::DrawList& l) { l.commands[2].fontPixels = 25; }},
        {"bold", [](engine::DrawList& l) { l.commands[2].bold = true; }},
        {"italic", [](engine::DrawList& l) { l.commands[2].italic = true; }},
        {"clip", [](engine::DrawList& l) { l.commands[0].rect.height = 49; }},
        {"one more", [](engine::DrawList& l) { l.Add(DrawKind::Panel); }},
        {"one fewer", [](engine::DrawList& l) { l.commands.pop_back(); }},
    };
    for (const Change& c : changes) {
        // Built anew for each row, so one change never adds to another.
        engine::DrawList list = make("card", "6 × 7");
        c.apply(list);
        EXPECT_FALSE(record.Matches(list)) << c.what;
    }
    record.Forget();
    EXPECT_FALSE(record.Matches(make("card", "6 × 7"))) << "forgotten: draw again";
}
