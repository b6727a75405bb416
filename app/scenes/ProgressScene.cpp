// The facts map of one player, for grown-ups: the week in three figures, thirty days of
// accuracy and speed, and a tab per kind of fact where every fact's cell shows how well it is
// known by colour and by symbol; a tapped cell's figures show below.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/App.h"
#include "app/content/ContentLibrary.h"
#include "app/scenes/Common.h"
#include "app/scenes/MenuParts.h"
#include "app/scenes/Players.h"
#include "engine/services/ProgressStore.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameMode.h"
#include "game/progress/FactsMap.h"
#include "game/layout/ScreenLayoutBinding.h"

namespace app {

namespace {

using namespace ui;
using engine::Rect;
using engine::TextAnchor;
using progress::FactState;

// Milliseconds since the Unix epoch from the wall clock. A steady clock would not do: the result
// is compared with the saved times of answers, which come from earlier runs.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// One row of the look table. The key serves twice in Legend, as the text key of the state's name
// and as the name of its object.
struct StateLook {
    const char* key;
    const char* symbol;
    Color face;
    Color mark;
};

// Colour and symbol both: the map reads without colour too.
const StateLook& LookOf(FactState state) {
    // The enum's own number is the index, so the rows must stay in the order of FactState. A new
    // state needs a row here and a place in Legend, whose loop and quarter widths count four.
    static const StateLook looks[] = {
        {"facts.not_seen", "–", Color::Hex(0xE9ECF2), Color::Hex(0x8D99AE)},
        {"facts.learning", "○", Color::Hex(0xFFC9BA), Color::Hex(0xB23A48)},
        {"facts.getting_there", "◑", Color::Hex(0xFFE49A), Color::Hex(0x9A5B00)},
        {"facts.secure", "✓", Color::Hex(0x8EDDA6), Color::Hex(0x1E6B3A)},
    };
    return looks[static_cast<int>(state)];
}

// Thirty days, today on the right: a green bar for the share of right answers, a blue dot for
// the seconds an answer took (the top is kSlowMs and slower).
class PracticeChart : public engine::Graphic {
public:
    // The speed at which a dot reaches the top. The caption "(0–10)" in Chart gives the same
    // ceiling in seconds, so the two change together.
    static constexpr double kSlowMs = 10000;
    std::array<progress::DayPoint, progress::kChartDays> days{};

    void Emit(engine::DrawList& list, float alpha) override {
        engine::RectTransform* rt = rectTransform();
        if (!rt) return;
        const Rect r = rt->screenRect();
        // The rectangle is in screen units, so fixed sizes are multiplied by the object's scale.
        // Lower limits of 1, 2 or 3 keep lines, bars and dots visible on a very small chart.
        const float scale = rt->lossyScale().y;
        auto panel = [&](Rect at, Color c, float radius) {
            engine::DrawCommand& d = list.Add(engine::DrawKind::Panel);
            d.rect = at;
            c.a *= alpha;
            d.color = c;
            d.cornerRadius = radius;
        };
        // On a width of 900 with 30 days a slot is 30 wide and its bar 18, which leaves 6 free on
        // both sides.
        const float slot = r.width / progress::kChartDays;
        const float bar = std::max(1.0f, slot * 0.6f);
        const float dot = std::max(3.0f, 14.0f * scale);
        panel({r.x, r.y, r.width, std::max(1.0f, 2.0f * scale)}, palette::Muted, 0);
        for (int d = 0; d < progress::kChartDays; ++d) {
            const progress::DayPoint& day = days[static_cast<std::size_t>(d)];
            const float x = r.x + slot * static_cast<float>(d) + (slot - bar) / 2;
            // A day without answers gets a grey stub and is left before the division by its answer
            // count. It differs from a day with answers but none right, which still shows a green
            // sliver and a dot.
            if (day.answers == 0) {
                panel({x, r.y, bar, std::max(2.0f, 4.0f * scale)}, Color::Hex(0xD5DAE3), 0);
                continue;
            }
            const float share = static_cast<float>(day.right) / static_cast<float>(day.answers);
            panel({x, r.y, bar, std::max(2.0f, share * r.height)}, palette::Leaf, bar / 4);
            // The mean time becomes a share of kSlowMs, cut off at 1: 2500 ms gives 0.25, and both
            // 10000 ms and 14000 ms give 1.
            const float speed = static_cast<float>(std::min<double>(static_cast<double>(day.meanMs), kSlowMs) / kSlowMs);
            const float cx = r.x + slot * (static_cast<float>(d) + 0.5f);
            // The centre moves between half a dot above the bottom and half a dot below the top,
            // so the dot stays inside the plot. With height 200, dot 14 and speed 0.25 it lies at
            // 0.25 * 186 + 7 = 53.5.
            const float cy = r.y + speed * (r.height - dot) + dot / 2;
            panel({cx - dot / 2, cy - dot / 2, dot, dot}, palette::Sky, dot / 2);
        }
    }
};

// One decimal is enough for the figures line: 3460 ms reads "3.5 s".
std::string Seconds(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

std::string Ago(engine::World& world, std::int64_t lastMs, std::int64_t nowMs) {
    // Zero or less stands for a fact with no answer time, and must be caught before it is taken
    // for a date long ago.
    if (lastMs <= 0) return MenuText(world, "facts.never");
    // Counts whole spans of kDayMs that have passed, not midnights, so an answer from late last
    // evening can still read as today. A time ahead of now, as after the clock was set back,
    // counts as zero days.
    const std::int64_t days = std::max<std::int64_t>(0, nowMs - lastMs) / progress::kDayMs;
    if (days == 0) return MenuText(world, "facts.today");
    if (days == 1) return MenuText(world, "facts.yesterday");
    return Fill(MenuText(world, "facts.days_ago"), "0", std::to_string(days));
}

// Everything the screen's parts share: the map, the open tab and the figures line.
class FactsMapScreen : public engine::Component {
public:
    progress::FactsMap map;
    // Taken once when the screen is built, so the map, the week's figures and the "last seen"
    // texts measure from the same moment.
    std::int64_t nowMs = 0;
    // Runs parallel to tabs: the same index means the same kind of fact in both, and Open relies
    // on it.
    std::vector<engine::Ref<engine::GameObject>> grids;
    std::vector<engine::Ref<engine::Button>> tabs;
    engine::Ref<engine::Label> details;
    // Stands in the figures line from the opening of a tab until a cell is tapped.
    std::string hint;

    // The grids are all built beforehand, so changing tab only switches objects on and off and
    // recolours the tab buttons. With no tabs at all both loops do nothing and just the hint is
    // set.
    void Open(std::size_t tab) {
        for (std::size_t i = 0; i < grids.size(); ++i)
            if (grids[i]) grids[i]->SetActive(i == tab);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            if (!tabs[i]) continue;
            if (auto face = tabs[i]->gameObject().GetComponent<engine::Image>()) face->color = i == tab ? palette::Sky : palette::Paper;
            if (engine::Label* caption = CaptionOf(tabs[i].Get())) caption->color = i == tab ? palette::Paper : palette::Ink;
        }
        // The figures shown belong to a cell of the tab being left, so they give way to the hint.
        if (details) details->SetText(hint);
    }

    void Show(int gameMode, const std::string& prompt) {
        if (!details) return;
        engine::World& w = world();
        // No record means the fact has not been met: the line then holds the prompt, symbol and
        // state name, without the second row of figures.
        const progress::FactRecord* fact = map.Find(gameMode, prompt);
        const FactState state = fact ? fact->state : FactState::NotSeen;
        // The bold tags need the rich text that BuildProgress turns on for this label.
        std::string text = "<b>" + prompt + "</b>   " + LookOf(state).symbol + " " + MenuText(w, LookOf(state).key);
        if (fact) {
            text += "\n" + MenuText(w, "facts.attempts") + ": " + std::to_string(fact->attempts) + "   " +
                    MenuText(w, "facts.right") + ": " + std::to_string(fact->right) + "   " + MenuText(w, "facts.median") +
                    ": " + Seconds(fact->medianMs) + "   " + MenuText(w, "facts.last_seen") + ": " +
                    Ago(w, fact->lastSeenMs, nowMs);
        }
        details->SetText(text);
    }
};

// A box with its caption in the upper two fifths and its value in the lower three. The box's place
// comes from the layout, and both texts may shrink, so longer translations and larger numbers
// still fit.
void Stat(LayoutBinder& layout, GameObject* page, const std::string& name, const std::string& caption,
          const std::string& value) {
    engine::Image* box = Panel(page, name, palette::Paper, 30, 10);
    box->raycastTarget = false;
    layout.Lay(box);
    engine::Label* c = Text(&box->gameObject(), "Caption", caption, 34, palette::Muted);
    c->SetBestFitRange(20, 34);
    Stretch(&c->gameObject(), {0, 0.6f}, {1, 1}, 14, 0, 14, 8);
    engine::Label* v = Text(&box->gameObject(), "Value", value, 64, palette::Ink);
    v->SetBold(true);
    v->SetWrapping(false);
    v->SetBestFitRange(30, 64);
    Stretch(&v->gameObject(), {0, 0}, {1, 0.6f}, 14, 8, 14, 0);
}

// Cell (row, column) of a rows x columns table in its holder, with a gap around it.
void PlaceCell(GameObject* go, int row, int column, int rows, int columns, float gap) {
    // Rows count from the top but anchors from the bottom, hence the subtraction from 1: in a
    // table of four rows, row 1 spans 0.5 to 0.75 of the height. The gap is taken off inside the
    // cell, so neighbours stand two gaps apart.
    const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
    Stretch(go, {column * w, 1 - (row + 1) * h}, {(column + 1) * w, 1 - row * h}, gap, gap, gap, gap);
}

// Makes the button of one fact, coloured by its state in the screen's map. The map must therefore
// be filled before any grid is built; the caller places the button afterwards.
engine::Button* Cell(FactsMapScreen* screen, GameObject* holder, const progress::FactsTab& tab, const progress::FactCell& cell,
                     const std::string& caption, float fontSize) {
    const progress::FactRecord* fact = screen->map.Find(tab.gameMode, cell.prompt);
    const StateLook& look = LookOf(fact ? fact->state : FactState::NotSeen);
    ButtonStyle style;
    style.face = look.face;
    style.text = look.mark;
    style.fontSize = fontSize;
    style.radius = 10;
    style.shadow = 0;
    // Table cells pass an empty caption, since their headings already name the fact, and show the
    // symbol alone. List cells put the caption above it.
    engine::Button* b = MakeButton(holder, cell.prompt, caption.empty() ? look.symbol : caption + "\n" + look.symbol, style);
    if (engine::Label* label = CaptionOf(b)) {
        label->SetBold(true);
        label->SetBestFitRange(12, fontSize);
    }
    // The listener outlives this call, so it holds a Ref that it tests before use, and its own
    // copies of the mode and prompt. The tab and cell belong to a list that is gone once
    // BuildProgress returns.
    engine::Ref<FactsMapScreen> self(screen);
    const int mode = tab.gameMode;
    const std::string prompt = cell.prompt;
    b->onClick.AddListener([self, mode, prompt] {
        if (self) self->Show(mode, prompt);
    });
    return b;
}

// Lays out a table with one extra row and column for the headings, the operation's sign in their
// corner. Both heading lists must be at least as long as the tab's row and column counts.
void TableGrid(FactsMapScreen* screen, GameObject* holder, const progress::FactsTab& tab, const char* sign) {
    const int rows = tab.rows + 1, columns = tab.columns + 1;
    engine::Label* corner = Text(holder, "Sign", sign, 34, palette::Muted);
    PlaceCell(&corner->gameObject(), 0, 0, rows, columns, 2);
    for (int c = 0; c < tab.columns; ++c) {
        engine::Label* h = Text(holder, "Column" + tab.columnHeadings[c], tab.columnHeadings[c], 32, palette::Ink);
        h->SetBold(true);
        h->SetBestFitRange(12, 32);
        PlaceCell(&h->gameObject(), 0, c + 1, rows, columns, 2);
    }
    for (int r = 0; r < tab.rows; ++r) {
        engine::Label* h = Text(holder, "Row" + tab.rowHeadings[r], tab.rowHeadings[r], 32, palette::Ink);
        h->SetBold(true);
        h->SetBestFitRange(12, 32);
        PlaceCell(&h->gameObject(), r + 1, 0, rows, columns, 2);
    }
    // Cell positions count from zero inside the table, so one is added to step past the headings.
    // A position with no cell in the list stays blank.
    for (const progress::FactCell& cell : tab.cells) {
        engine::Button* b = Cell(screen, holder, tab, cell, "", 34);
        PlaceCell(&b->gameObject(), cell.row + 1, cell.column + 1, rows, columns, 3);
    }
}

// A list of facts in rows that fill the holder about evenly for its shape.
void ListGrid(FactsMapScreen* screen, GameObject* holder, const progress::FactsTab& tab, float aspect) {
    const int n = static_cast<int>(tab.cells.size());
    if (n == 0) return;
    // Columns grow with the root of count times aspect, which keeps cells roughly square. 24 facts
    // at aspect 1.5 give the root of 36, so 6 columns, and (24 + 5) / 6 = 4 rows.
    const int columns = std::max(1, std::min(n, static_cast<int>(std::ceil(std::sqrt(n * aspect)))));
    // The division rounds up so a part-filled last row counts. The floor of four rows keeps a
    // short list from stretching into very tall cells: 3 facts at aspect 1.5 take 3 columns and
    // just the top quarter.
    const int rows = std::max(4, (n + columns - 1) / columns);
    for (int i = 0; i < n; ++i) {
        const progress::FactCell& cell = tab.cells[static_cast<std::size_t>(i)];
        engine::Button* b = Cell(screen, holder, tab, cell, cell.caption, 34);
        PlaceCell(&b->gameObject(), i / columns, i % columns, rows, columns, 5);
    }
}

void Legend(engine::World& world, LayoutBinder& layout, GameObject* page) {
    GameObject* legend = Node(page, "Legend");
    layout.Lay(legend);
    for (int i = 0; i < 4; ++i) {
        const StateLook& look = LookOf(static_cast<FactState>(i));
        GameObject* item = Node(legend, look.key);
        Stretch(item, {i / 4.0f, 0}, {(i + 1) / 4.0f, 1}, 6, 0, 6, 0);
        engine::Image* swatch = Panel(item, "Swatch", look.face, 10);
        swatch->raycastTarget = false;
        // The swatch is 56 wide at the item's left edge; the name starts at 66, which leaves a gap
        // of 10.
        Place(&swatch->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56});
        engine::Label* mark = Text(&swatch->gameObject(), "Symbol", look.symbol, 36, look.mark);
        mark->SetBold(true);
        Stretch(&mark->gameObject());
        engine::Label* name = Text(item, "Name", MenuText(world, look.key), 30, palette::Ink, TextAnchor::MiddleLeft);
        name->SetBestFitRange(16, 30);
        Stretch(&name->gameObject(), {0, 0}, {1, 1}, 66, 0, 0, 0);
    }
}

void Chart(engine::World& world, LayoutBinder& layout, GameObject* page, const progress::FactsMap& map) {
    engine::Image* box = Panel(page, "Chart", palette::Paper, 30, 10);
    box->raycastTarget = false;
    layout.Lay(box);
    GameObject* go = &box->gameObject();
    engine::Label* title = Text(go, "Title", MenuText(world, "facts.chart"), 36, palette::Ink, TextAnchor::MiddleLeft);
    title->SetBold(true);
    title->SetBestFitRange(20, 36);
    // Both vertical anchors lie on the top edge, and the bottom inset of -64 reaches downwards, so
    // the heading strip runs from 10 to 64 below the top. The plot starts at 76 and stays clear of
    // it.
    Stretch(&title->gameObject(), {0, 1}, {0.4f, 1}, 24, -64, 0, 10);
    engine::Label* right = Text(go, "Accuracy", "■ " + MenuText(world, "facts.accuracy"), 30, palette::Leaf, TextAnchor::MiddleRight);
    right->SetBestFitRange(16, 30);
    Stretch(&right->gameObject(), {0.4f, 1}, {0.7f, 1}, 0, -64, 10, 10);
    engine::Label* speed = Text(go, "Speed", "● " + MenuText(world, "facts.speed") + " (0–10)", 30, palette::Sky, TextAnchor::MiddleRight);
    speed->SetBestFitRange(16, 30);
    Stretch(&speed->gameObject(), {0.7f, 1}, {1, 1}, 0, -64, 24, 10);
    GameObject* plot = Node(go, "Plot");
    Stretch(plot, {0, 0}, {1, 1}, 24, 20, 24, 76);
    auto chart = plot->AddComponent<PracticeChart>();
    chart->raycastTarget = false;
    // The chart gets its own copy of the days, so a later change to the map would not reach it.
    chart->days = map.days;
}

// Builds the screen in an order that matters: the state component and its map first, then the
// figures line, then the grids whose cells read that map, and Open last. Without a store the
// screen still appears, with zero figures and no fact marked as seen.
void BuildProgress(engine::World& world) {
    const std::int64_t profile = ShownProfile(world);
    auto* store = world.Service<engine::ProgressStore>();
    std::string name;
    if (store)
        for (const engine::ProgressProfile& p : store->Profiles())
            if (p.id == profile) name = p.name;

    LayoutBinder layout(world, "progress");
    ChooserPage p = MakeChooserPage(layout, world, "", "", &MenuButton::MainMenu);
    if (engine::GameObject* backdrop = world.Find("Canvas/Backdrop"))
        if (auto fill = backdrop->GetComponent<engine::Image>()) fill->color = Color::Hex(0xEEF1FF);
    GameObject* page = p.page;
    // Set before the player's name goes in, so that markup characters in a name show as typed
    // instead of styling the title.
    p.title->SetRichText(false);
    p.title->SetText(MenuText(world, "facts.title") + (name.empty() ? "" : ": " + name));
    p.title->SetBestFitRange(40, 90);

    auto* screenState = page->AddComponent<FactsMapScreen>();
    screenState->nowMs = NowMs();
    if (store) screenState->map = progress::BuildFactsMap(*store, profile, screenState->nowMs);
    const progress::FactsMap& map = screenState->map;
    const progress::WeekSummary week =
        store ? progress::SummariseWeek(store->Rounds(profile), screenState->nowMs) : progress::WeekSummary{};

    Stat(layout, page, "RoundsThisWeek", MenuText(world, "facts.rounds_week"), std::to_string(week.rounds));
    Stat(layout, page, "MinutesThisWeek", MenuText(world, "facts.minutes_week"), std::to_string(week.minutes));
    std::string secure = MenuText(world, "facts.of");
    // Placeholder 0 takes the secure facts and 1 the facts seen so far, not the number of facts
    // there are. A translation can put the two in its own order.
    secure = Fill(Fill(secure, "0", std::to_string(map.secure)), "1", std::to_string(map.seen));
    Stat(layout, page, "FactsSecure", MenuText(world, "facts.secure_count"), secure);
    Chart(world, layout, page, map);
    Legend(world, layout, page);

    engine::Image* detailsBox = Panel(page, "Details", palette::Paper, 30, 10);
    detailsBox->raycastTarget = false;
    layout.Lay(detailsBox);
    engine::Label* details = Text(&detailsBox->gameObject(), "Text", "", 36, palette::Ink, TextAnchor::MiddleLeft);
    details->SetRichText(true);
    details->SetBestFitRange(18, 36);
    Stretch(&details->gameObject(), {0, 0}, {1, 1}, 24, 12, 24, 12);
    screenState->details = details;
    screenState->hint = MenuText(world, "facts.tap_hint");

    const std::vector<progress::FactsTab> tabs = progress::MakeFactsTabs(Content(world).GameModesOf(AppMode::PlayByTopic));
    GameObject* tabRow = Node(page, "Tabs");
    layout.Lay(tabRow);
    GameObject* grids = Node(page, "Grids");
    layout.Lay(grids);
    // The lists' rows and columns follow the shape the file gives the grids.
    float aspect = 1.0f;
    // The shape is read from the layout entry for the current orientation. Without an entry, a
    // rectangle or a positive height the aspect stays 1, which also avoids dividing by zero.
    if (const ScreenLayout::Entry* entry = layout.layout()->Find("Canvas/Page/Grids")) {
        const bool portrait = world.screen().height() > world.screen().width();
        const std::optional<Rect>& spot = portrait ? entry->portrait.page : entry->landscape.page;
        if (spot && spot->height > 0) aspect = spot->width / spot->height;
    }
    engine::Ref<FactsMapScreen> self(screenState);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const progress::FactsTab& tab = tabs[i];
        ButtonStyle style;
        style.face = palette::Paper;
        style.text = palette::Ink;
        style.fontSize = 34;
        style.radius = 24;
        style.shadow = 6;
        // The part of the key after its first dot names the tab and its grid. A key without a dot
        // is kept whole, because npos + 1 wraps round to 0.
        const std::string tabName = tab.titleKey.substr(tab.titleKey.find('.') + 1);
        engine::Button* b = MakeButton(tabRow, "Tab_" + tabName, MenuText(world, tab.titleKey), style);
        ClickThroughSfx(b);
        if (engine::Label* caption = CaptionOf(b)) caption->SetBestFitRange(16, 34);
        const float w = 1.0f / static_cast<float>(tabs.size());
        Stretch(&b->gameObject(), {i * w, 0}, {(i + 1) * w, 1}, 6, 6, 6, 6);
        // The index is copied into the listener. It fits both lists because this loop adds one tab
        // and one grid in every pass.
        b->onClick.AddListener([self, i] {
            if (self) self->Open(i);
        });
        screenState->tabs.emplace_back(b);

        GameObject* holder = Node(grids, tabName);
        Stretch(holder);
        // Row headings decide the form: a tab that has them becomes a table, any other a plain
        // list.
        if (!tab.rowHeadings.empty())
            TableGrid(screenState, holder, tab, tab.gameMode == static_cast<int>(GameMode::Division_Facts) ? "÷" : "×");
        else
            ListGrid(screenState, holder, tab, aspect);
        screenState->grids.emplace_back(holder);
    }
    // Comes after the loop because the grids are created switched on: this hides all but the
    // first, colours the tabs and writes the hint.
    screenState->Open(0);
}

}  // namespace

void BuildProgressScene(engine::World& world) { BuildProgress(world); }

}  // namespace app
