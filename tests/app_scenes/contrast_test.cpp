// Every text the game shows reads against what is drawn behind it: each screen is rendered
// through the software renderer, and under each shown label's rectangle the most common colour
// (the background: glyphs cover less of a text box than the space around them) is compared with
// the label's own colour, both ways up.
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppScenesFixture.h"
#include "backends/sdl/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "app/scenes/Players.h"
#include "engine/services/ProgressStore.h"
#include "game/core/UseData.h"
#include "game/popups/OptionButton.h"
#include "game/popups/PopUpManager.h"
#include "game/menus/SubGamemodeSelectionButton.h"

namespace {

// CheckScreen measures the screen as it stands, and Walk takes the game from screen to screen,
// calling it at each stop. The static helpers decide which labels count, where they lie in the
// picture and what colour is behind them.
class Contrast : public AppScenesTest {
protected:
    // The labels under `under` (a path prefix; empty for every one) on the screen shown now.
    void CheckScreen(const std::string& screen, const std::string& under = "") {
        SCOPED_TRACE(screen);
        const fs::path file = dir / "contrast.png";
        backends::Screenshot(*world, file);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // In RGBA32 the bytes of a pixel lie in memory as red, green, blue, alpha on any machine.
        // Background() relies on that order and on four bytes per pixel.
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(pixels, nullptr);
        int checked = 0;
        for (engine::Label* label : world->FindObjectsOfType<engine::Label>()) {
            engine::GameObject& go = label->gameObject();
            if (label->text().empty() || !label->isActiveAndEnabled()) continue;
            // With a panel open over a page, the prefix restricts the check to the panel's own
            // labels. Those of the page behind are still active, but the picture shows the panel
            // on top of them.
            if (!under.empty() && go.Path().rfind(under, 0) != 0) continue;
            // Texts on their way in or out (a fading fact, a popup's first frames) are not read.
            if (Alpha(go) * label->color.a < 0.99f) continue;
            // Nor the caption of a control that cannot be used yet, drawn faded on purpose.
            if (Disabled(go)) continue;
            // Nor a row sinking under a list's soft bottom edge, faded on purpose to show it scrolls.
            if (UnderEdgeFade(go)) continue;
            // A label scrolled out of its list or off the screen ends up with a width or height of
            // 0 and is skipped, as is one of which less than 4 pixels shows.
            const engine::Rect box = Visible(go, pixels->w, pixels->h);
            if (box.width < 4 || box.height < 4) continue;
            const engine::Color behind = Background(pixels, box);
            // The ratio needed depends on the font size actually used, so it is worked out for
            // each label.
            const float needed = engine::RequiredContrast(label->resolvedFontSize());
            const float ratio = engine::ContrastRatio(label->color, behind);
            // A failure is recorded and the loop carries on, so one run lists every unreadable
            // label of the screen and the surface is still freed.
            EXPECT_GE(ratio, needed) << go.Path() << " \"" << label->text() << "\" in " << Hex(label->color) << " on "
                                     << Hex(behind) << " at size " << label->resolvedFontSize();
            // Words the markup colours on their own (the numbers of the end's sentence, say), on
            // the same background, at their own size.
            for (const engine::Label::Run& run : label->runs()) {
                // Runs without a colour of their own are drawn in the label's colour, which has
                // just been checked.
                if (!run.style.hasColor || run.style.color.a < 0.99f) continue;
                // A run of nothing but spaces draws no glyphs, so its colour does not matter.
                if (run.text.find_first_not_of(' ') == std::string::npos) continue;
                EXPECT_GE(engine::ContrastRatio(run.style.color, behind), engine::RequiredContrast(run.size))
                    << go.Path() << " \"" << run.text << "\" in " << Hex(run.style.color) << " on " << Hex(behind)
                    << " at size " << run.size;
            }
            ++checked;
        }
        SDL_FreeSurface(pixels);
        // Without this, a mistyped prefix or a blank screen would pass, since no label would have
        // been compared.
        EXPECT_GT(checked, 0) << "no text checked";
    }

    // The nearest Selectable, starting with the object itself, decides alone; one further up is
    // not asked. A label outside any control counts as enabled.
    static bool Disabled(const engine::GameObject& go) {
        for (const engine::GameObject* up = &go; up; up = up->parent())
            if (auto control = up->GetComponent<engine::Selectable>()) return !control->IsInteractable();
        return false;
    }

    // Goes up through the ancestors and looks for an active "EdgeFade" under each, so a fade that
    // belongs to the list is found from a label deep inside a row. The comparisons are strict:
    // rectangles that merely touch do not overlap, and a row ending exactly where the fade begins
    // is still checked.
    static bool UnderEdgeFade(const engine::GameObject& go) {
        const engine::Rect r = go.GetComponent<engine::RectTransform>()->screenRect();
        for (const engine::GameObject* up = go.parent(); up; up = up->parent()) {
            const engine::GameObject* fade = up->Find("EdgeFade");
            if (!fade || !fade->activeInHierarchy()) continue;
            const engine::Rect f = fade->GetComponent<engine::RectTransform>()->screenRect();
            if (r.xMin() < f.xMax() && f.xMin() < r.xMax() && r.yMin() < f.yMax() && f.yMin() < r.yMax()) return true;
        }
        return false;
    }

    // Groups multiply on the way up: a group at 0.5 inside another at 0.5 gives 0.25. CheckScreen
    // then multiplies by the label's own alpha and skips anything under 0.99.
    static float Alpha(const engine::GameObject& go) {
        float alpha = 1.0f;
        for (const engine::GameObject* up = &go; up; up = up->parent())
            if (auto group = up->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
        return alpha;
    }

    // The label's rectangle, clipped by scroll views and the screen, in y-down pixel rows.
    static engine::Rect Visible(const engine::GameObject& go, int width, int height) {
        engine::Rect r = go.GetComponent<engine::RectTransform>()->screenRect();
        // Cuts r down to its overlap with c. Where the two do not meet, the size is held at 0
        // rather than going negative.
        auto clip = [&r](engine::Rect c) {
            const float x0 = std::max(r.xMin(), c.xMin()), y0 = std::max(r.yMin(), c.yMin());
            const float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        };
        // Nested masks all apply, each cutting what the ones below it left.
        for (const engine::GameObject* up = go.parent(); up; up = up->parent())
            if (auto mask = up->GetComponent<engine::RectMask>()) clip(mask->clipRect());
        clip({0, 0, static_cast<float>(width), static_cast<float>(height)});
        // Screen rectangles count y upwards while picture rows count downwards. In a picture 720
        // high, a label from y = 600 to 650 starts at row 720 - 650 = 70.
        return {r.x, static_cast<float>(height) - r.yMax(), r.width, r.height};
    }

    // The mean of the most common colour (in steps of 16 per channel) under the box.
    static engine::Color Background(SDL_Surface* s, engine::Rect box) {
        // Keyed by the top four bits of each channel, so slight shading falls together: red 0x12,
        // green 0x34, blue 0xFF gives the key 0x13F. Each entry holds the pixel count and the sums
        // of the full channel values, and starts at zero when first touched.
        std::map<int, std::pair<int, std::array<long, 3>>> buckets;
        const int x0 = static_cast<int>(box.x), y0 = static_cast<int>(box.y);
        const int x1 = std::min(s->w, static_cast<int>(box.xMax())), y1 = std::min(s->h, static_cast<int>(box.yMax()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // The pitch is the length of a row in bytes and may be more than four times the
                // width, so rows must be stepped by it.
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                auto& [count, sum] = buckets[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
                ++count;
                for (int c = 0; c < 3; ++c) sum[c] += p[c];
            }
        auto most = std::max_element(buckets.begin(), buckets.end(),
                                     [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
        // Reached when the box covers no pixel at all.
        if (most == buckets.end()) return engine::Color::White();
        // Dividing by the count and by 255 together gives the mean on the 0 to 1 scale of Color: a
        // red sum of 20000 over 100 pixels is 20000 / 25500, about 0.78.
        const float n = static_cast<float>(most->second.first) * 255.0f;
        const auto& sum = most->second.second;
        return {static_cast<float>(sum[0]) / n, static_cast<float>(sum[1]) / n, static_cast<float>(sum[2]) / n};
    }

    static std::string Hex(engine::Color c) {
        // Room for '#', six digits and the closing null. Adding 0.5 before the cast rounds to the
        // nearest step, so 0.5 becomes 128, written 80.
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                      static_cast<int>(c.b * 255 + 0.5f));
        return text;
    }

    void Walk() {
        // A fresh launch puts each walk back at the title and takes up the window size set in
        // options beforehand.
        Launch();
        Step(30);  // the title's tiles have popped in
        CheckScreen("title");
        Tap("Canvas/Page/Settings", 10);
        CheckScreen("settings", "Canvas/SettingsPanel");
        Tap("Canvas/SettingsPanel/Card/Close", 10);
        Tap("Canvas/Page/Play", 60);
        CheckScreen("app mode");
        Tap("Canvas/Page/PlayByLevel", 60);
        CheckScreen("levels");
        // Back to the app-mode page, from which the topics are then opened.
        Key(engine::Key::Escape);
        Tap("Canvas/Page/PlayByTopic", 60);
        CheckScreen("topics");
        Tap("Canvas/Page/PlayByTopicSelection/Times_Tables", 60);
        ASSERT_EQ(Scene(), "RowChooser");
        CheckScreen("sheets");

        // Cuts the round to one question before a sheet is chosen, so that playing it to the end
        // is short.
        UseData::instance.Get()->maxQuestionCount = 1;
        auto sheets = world->FindObjectsOfType<SubGamemodeSelectionButton>();
        ASSERT_FALSE(sheets.empty());
        Tap(&sheets.front()->gameObject(), 3);
        ASSERT_EQ(Scene(), "Game Scene");
        Step(10);
        CheckScreen("round help", "Canvas/InstructionsPanel");
        Tap("Canvas/InstructionsPanel/Go");
        Step(70);  // the fade-in is over
        CheckScreen("round");
        // The first Escape opens the pause panel and the second closes it again, which has to
        // happen before the cards can be tapped.
        Key(engine::Key::Escape, 10);
        CheckScreen("pause", "Canvas/MenuPanel");
        Key(engine::Key::Escape, 10);
        TapCardsUntilTheRoundEnds();
        ASSERT_EQ(Scene(), "End Scene");
        Step(90);  // the stars are in
        CheckScreen("end");
        Tap("Canvas/Page/end.review", 10);
        CheckScreen("review", "Canvas/ResultsPanel");
        Tap("Canvas/ResultsPanel/Sheet/Close", 10);
        Tap("Canvas/Page/end.menu", 60);
        ASSERT_EQ(Scene(), "Title Scene");
        Tap("Canvas/Page/GrownUps", 60);
        CheckScreen("grown-ups lock", "PopUpManager/CustomContent");
    }
};

TEST_F(Contrast, EveryTextReadsOnEveryScreenWideAndTall) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        options.width = w;
        options.height = h;
        Walk();
    }
}

// The grown-ups' corner past its lock: the menu, the feedback form, About, My sheets, the players'
// list, renaming, deleting and adding a player.
class GrownUpsContrast : public Contrast {
protected:
    static constexpr const char* kPopups = "PopUpManager/CustomContent";

    // Opens the lock from the title and answers it.
    void Unlock() {
        Tap("Canvas/Page/GrownUps", 45);
        // The challenge differs from run to run as far as the test knows, so the answer is worked
        // out from the text on screen instead of being fixed.
        const std::string question = TextAt(std::string(kPopups) + "/MultiplicationLock/Card/Challenge");
        std::vector<int> numbers;
        // Collects each run of digits as one number and skips everything between, whatever sign
        // stands there: "7 x 12" gives 7 and 12, so the option to tap is 84.
        for (std::size_t i = 0; i < question.size();) {
            if (question[i] < '0' || question[i] > '9') {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < question.size() && question[end] >= '0' && question[end] <= '9') ++end;
            numbers.push_back(std::stoi(question.substr(i, end - i)));
            i = end;
        }
        ASSERT_EQ(numbers.size(), 2u) << question;
        const std::string product = std::to_string(numbers[0] * numbers[1]);
        engine::GameObject* right = nullptr;
        for (auto* option : world->FindObjectsOfType<VantrePopupManager::OptionButton>())
            for (engine::Label* label : option->gameObject().GetComponentsInChildren<engine::Label>())
                if (label->text() == product) right = &option->gameObject();
        ASSERT_NE(right, nullptr) << product;
        Tap(right);
        Tap(std::string(kPopups) + "/MultiplicationLock/Card/Validate", 45);
        ASSERT_NE(world->Find(std::string(kPopups) + "/DefaultPopup/Card/Buttons"), nullptr) << "the menu opens";
    }
    // The menu's entry by its place: feedback, About, My sheets, players.
    void Entry(std::size_t index) {
        engine::GameObject* buttons = world->Find(std::string(kPopups) + "/DefaultPopup/Card/Buttons");
        ASSERT_NE(buttons, nullptr);
        // The index must be below the number of children before GetChild is called.
        ASSERT_GT(buttons->childCount(), index);
        Tap(buttons->GetChild(index), 45);
    }
    void CloseAll() {
        VantrePopupManager::PopUpManager::Instance()->CloseAll();
        Step(45);
    }

    // Hides the base class's Walk, which is not virtual; the test below calls this one. Each visit
    // to a menu entry closes all popups and unlocks again, so it starts from the title.
    void Walk() {
        Launch();
        auto* store = world->Service<engine::ProgressStore>();
        ASSERT_NE(store, nullptr);
        ASSERT_NE(store->AddProfile("Sam", "animals/owl"), 0);
        Step(30);
        Unlock();
        CheckScreen("grown-ups menu", kPopups);
        Entry(0);
        CheckScreen("feedback form", kPopups);
        const std::string form = std::string(kPopups) + "/MultiSlidePopup/Card/";
        // Puts the text straight into the field instead of sending keys, then steps a few frames
        // so that the form can take it in before the next tap.
        auto type = [&](const std::string& field, const char* text) {
            engine::GameObject* go = world->Find(form + "Slides/" + field);
            ASSERT_NE(go, nullptr) << field;
            go->GetComponent<engine::InputField>()->SetText(text);
            Step(5);
        };
        type("Slide0/Address", "grown-up@example.org");
        Tap(form + "Forward", 60);
        type("Slide1/Message", "More tables, please.");
        CheckScreen("feedback message", kPopups);
        Tap(form + "Forward", 60);
        CheckScreen("feedback summary", kPopups);
        CloseAll();
        Unlock();
        Entry(1);
        CheckScreen("about", kPopups);
        CloseAll();
        Unlock();
        Entry(2);
        CheckScreen("my sheets", kPopups);
        CloseAll();
        Unlock();
        Entry(3);
        CheckScreen("players", kPopups);
        const std::string row = std::string(kPopups) + "/Players/Card/List/Viewport/Content/Player1/";
        Tap(row + "Rename", 45);
        CheckScreen("rename", kPopups);
        // Cancelling brings the players' list back, whose row still has its Delete button to tap.
        Tap(std::string(kPopups) + "/Rename/Card/Cancel", 45);
        Tap(row + "Delete", 45);
        CheckScreen("delete", kPopups);
        CloseAll();
        // Opens the players' list directly, without going through the lock.
        app::OpenPlayersManager(*world);
        Step(45);
        Tap(std::string(kPopups) + "/Players/Card/AddPlayer", 45);
        CheckScreen("new player", kPopups);
        CloseAll();
    }
};

TEST_F(GrownUpsContrast, EveryTextReadsInTheGrownUpsCornerWideAndTall) {
    // An address that is never reached: the form opens, nothing is sent.
    options.feedbackUrl = "http://127.0.0.1:9";
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        options.width = w;
        options.height = h;
        // A profile folder for each size, so the player added in the first walk is not there
        // already in the second.
        options.profile = (dir / ("profile-" + std::to_string(w))).string();
        Walk();
    }
}

}  // namespace
