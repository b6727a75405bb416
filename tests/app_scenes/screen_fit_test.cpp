// Every real screen on the devices the game is made for, measured from the world's objects: no
// control lies outside the safe area (under a notch or a rounded corner), no two buttons overlap,
// and every shown text fits its rectangle.
#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppScenesFixture.h"
#include "app/DeviceProfiles.h"
#include "app/scenes/Players.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "app/content/ContentLibrary.h"
#include "engine/services/ProgressStore.h"
#include "game/core/UseData.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LanguageDropDownButton.h"
#include "game/menus/SubGamemodeSelectionButton.h"
#include "game/round/RoundCards.h"

namespace {

constexpr float kSlack = 0.5f;  // pixels: rounding of the scaled canvas

engine::Rect Intersection(engine::Rect a, engine::Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlap(engine::Rect a, engine::Rect b) {
    engine::Rect both = Intersection(a, b);
    return both.width > kSlack && both.height > kSlack;
}

bool Inside(engine::Rect inner, engine::Rect outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The part of an element the player can see and touch: a scroll view clips it to its viewport.
engine::Rect Visible(const engine::GameObject& go) {
    engine::Rect r = go.GetComponent<engine::RectTransform>()->screenRect();
    for (const engine::GameObject* up = go.parent(); up; up = up->parent())
        if (auto mask = up->GetComponent<engine::RectMask>()) r = Intersection(r, mask->clipRect());
    return r;
}

bool IsAncestor(const engine::GameObject& a, const engine::GameObject& b) {
    for (const engine::GameObject* up = b.parent(); up; up = up->parent())
        if (up == &a) return true;
    return false;
}

class ScreenFit : public AppScenesTest {
protected:
    // Whether a tap at the middle of the control reaches it, rather than a dialog drawn over it
    // (a card under the pause menu): only controls within reach can be mistaken for one another.
    bool WithinReach(const engine::GameObject& go) {
        engine::GameObject* hit = world->GetSystem<engine::UISystem>()->Raycast(*world, Visible(go).center());
        return hit && (hit == &go || IsAncestor(go, *hit));
    }

    // The checks on whatever the world shows now, then again two frames after the window turns
    // from wide to tall (or the other way) and two frames after it turns back: every screen
    // re-lays itself that soon.
    void CheckScreen(const std::string& screen) {
        Check(screen);
        engine::Screen& shape = world->screen();
        const int width = shape.width(), height = shape.height();
        shape.SetSize(height, width);
        Step(2);
        Check(screen + ", turned");
        shape.SetSize(width, height);
        Step(2);
        Check(screen + ", turned back");
        ++screens;
    }
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        const engine::Rect safe = world->screen().safeArea();
        std::vector<engine::GameObject*> buttons;
        for (engine::Selectable* control : world->FindObjectsOfType<engine::Selectable>()) {
            engine::GameObject& go = control->gameObject();
            engine::Rect seen = Visible(go);
            if (seen.width <= kSlack || seen.height <= kSlack) continue;  // scrolled out of view
            EXPECT_TRUE(Inside(seen, safe)) << go.Path() << " at " << seen.x << "," << seen.y << " " << seen.width
                                            << "x" << seen.height;
            if (control->IsInteractable() && go.GetComponent<engine::Button>() && WithinReach(go)) buttons.push_back(&go);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                // A button drawn on another (a close cross on its card) is part of it.
                if (IsAncestor(*buttons[i], *buttons[j]) || IsAncestor(*buttons[j], *buttons[i])) continue;
                EXPECT_FALSE(Overlap(Visible(*buttons[i]), Visible(*buttons[j])))
                    << buttons[i]->Path() << " and " << buttons[j]->Path();
            }
        for (engine::Label* label : world->FindObjectsOfType<engine::Label>()) {
            if (label->text().empty()) continue;
            EXPECT_TRUE(label->fits()) << label->gameObject().Path() << ": " << label->text();
            if (!englishOnly.empty()) {
                const std::string& text = label->text();
                EXPECT_EQ(englishOnly.count(text), 0u) << label->gameObject().Path() << " shows English: " << text;
                // The composed texts and the content's neutral notation, which no other language keeps.
                for (const char* word : {"Timer", "Multipler", "You got", "Half of ", "Double 0", "Double 1",
                                         "Double 2", "Double 3", "Double 4", "Double 5", "Double 6", "Double 7",
                                         "Double 8", "Double 9", " ÷ "})
                    EXPECT_EQ(text.find(word), std::string::npos) << label->gameObject().Path() << ": " << text;
                if (language == "Deutsch" || language == "Polski") {
                    EXPECT_EQ(text.find(" × "), std::string::npos) << label->gameObject().Path() << ": " << text;
                }
            }
        }
    }

    // The screens in a language other than English show none of the tables' English texts
    // that the language words differently (names, numbers and the brand are not in the tables).
    void ShowLanguage(const std::string& language) {
        LocalizationManager::Instance()->SetLanguage(language);
        Step();
        englishOnly.clear();
        this->language = language;
        if (language == "English") return;
        app::ContentLibrary& content = app::Content(*world);
        auto add = [&](const std::vector<StringOption>& options) {
            std::string english = FindTranslation(options, "English"), local = FindTranslation(options, language);
            if (english != local) englishOnly.insert(english);
        };
        for (const std::string& key : content.StringKeys()) add(content.String(key)->Localizations);
        for (const auto& mode : content.gameModes()) {
            add(mode->LocalizedName->Localizations);
            add(mode->LocalizedHelpScreenText->Localizations);
            for (const auto& sheet : mode->List) add(sheet->LocalizedSubGameName.Localizations.value());
        }
    }

    // The title and its settings panel, the app modes, both groups of game modes, the sheets, a
    // ten-card round with its help and pause menu, a five-card round, the end screen and its
    // review list.
    void WalkEveryScreen() {
        screens = 0;
        CheckScreen("title");
        Tap("Canvas/Page/Settings");
        CheckScreen("settings");
        Tap("Canvas/SettingsPanel/Card/Close");
        Tap("Canvas/Page/Play");
        CheckScreen("app mode");
        Tap("Canvas/Page/TrickyFacts");
        ASSERT_EQ(Scene(), "Tricky Facts");
        CheckScreen("nothing due");
        Key(engine::Key::Escape);
        Tap("Canvas/Page/PlayByLevel");
        CheckScreen("levels");
        Key(engine::Key::Escape);
        Tap("Canvas/Page/PlayByTopic");
        CheckScreen("topics");
        Tap("Canvas/Page/PlayByTopicSelection/Times_Tables");
        ASSERT_EQ(Scene(), "RowChooser");
        CheckScreen("sheets");

        // The 1 times table, at the top of the list: twelve facts, ten cards.
        auto sheets = world->FindObjectsOfType<SubGamemodeSelectionButton>();
        auto first = std::find_if(sheets.begin(), sheets.end(), [](SubGamemodeSelectionButton* b) {
            return b->dataSheet && b->dataSheet->groupCode == "TT-01";
        });
        ASSERT_NE(first, sheets.end());
        Tap(&(*first)->gameObject(), 3);
        ASSERT_EQ(Scene(), "Game Scene");
        CheckScreen("round help");
        Tap("Canvas/InstructionsPanel/Go");
        Step(70);  // the fade-in is over
        EXPECT_EQ(world->FindObjectsOfType<DataHandler>().size(), 10u);
        CheckScreen("ten-card round");
        Key(engine::Key::Escape);
        CheckScreen("pause");

        // A one-question round of a five-card sheet, played to its end.
        Tap("Canvas/MenuPanel/round.choose");
        ASSERT_EQ(Scene(), "RowChooser");
        UseData::instance.Get()->maxQuestionCount = 1;
        Key(engine::Key::Escape);
        Tap("Canvas/Page/PlayByTopicSelection/Doubling");
        ASSERT_EQ(Scene(), "RowChooser");
        sheets = world->FindObjectsOfType<SubGamemodeSelectionButton>();
        ASSERT_FALSE(sheets.empty());
        Tap(&sheets.front()->gameObject(), 3);
        ASSERT_EQ(Scene(), "Game Scene");
        Tap("Canvas/InstructionsPanel/Go");
        Step(70);
        EXPECT_EQ(world->FindObjectsOfType<DataHandler>().size(), 5u);
        CheckScreen("five-card round");
        TapCardsUntilTheRoundEnds();
        ASSERT_EQ(Scene(), "End Scene");
        Step(30);
        CheckScreen("end");
        Tap("Canvas/Page/end.review", 5);
        CheckScreen("review");
        EXPECT_EQ(screens, 13);
    }

    int screens = 0;
    std::set<std::string> englishOnly;
    std::string language = "English";
};

// Each device profile (phones and tablets both ways up, a laptop, a 4K monitor) walks every screen.
TEST_F(ScreenFit, EveryScreenOnEveryDeviceKeepsItsControlsSafeApartAndItsTextsInside) {
    // And a window exactly the reference size with a safe area inset on every side, smaller than
    // the reference both ways.
    std::vector<app::DeviceProfile> devices(app::DeviceProfiles().begin(), app::DeviceProfiles().end());
    ASSERT_GE(devices.size(), 6u);
    devices.push_back({"inset-window", 1920, 1080, 160, 60, 160, 60, 96});
    for (const app::DeviceProfile& device : devices) {
        SCOPED_TRACE(device.name);
        app::ApplyDeviceProfile(device, options);
        // A fresh player each time: the rounds of the walk before would leave facts due.
        options.profile = (dir / ("profile-" + std::string(device.name))).string();
        Launch();
        WalkEveryScreen();

        // Seven players (the longest name a player may have among them) and "+": "Who's
        // playing?", the new-player card, the grown-ups' list and the facts map of the player
        // who has just played, on a table tab and on the longest list.
        auto* store = world->Service<engine::ProgressStore>();
        ASSERT_NE(store, nullptr);
        const std::int64_t played = store->CurrentProfile();
        for (const char* name : {"Sam", "Maximilian-Josef", "Mia", "Leo", "Zoë", "Ana"})
            ASSERT_NE(store->AddProfile(name, "animals/owl"), 0);
        app::PlayFromTitle(*world);
        Step(3);
        ASSERT_EQ(Scene(), "Players");
        CheckScreen("who's playing");
        // A popup's card keeps its size for the screen's shape; the window is not turned under it,
        // which would leave the device's side insets on a tall screen.
        Tap("Canvas/Page/Players/AddPlayer", 40);
        Check("new player");
        Tap("PopUpManager/CustomContent/NewPlayer/Card/Cancel", 40);
        app::OpenPlayersManager(*world);
        Step(40);
        Check("players");
        Tap("PopUpManager/CustomContent/Players/Card/Close", 40);
        app::ShowProgress(*world, played);
        Step(3);
        ASSERT_EQ(Scene(), "Progress");
        CheckScreen("facts map");
        Tap("Canvas/Page/Tabs/Tab_halves");
        CheckScreen("facts map, halves");
        EXPECT_EQ(screens, 16);
        // The next device starts with one player again.
        for (const auto& player : store->Profiles())
            if (player.id != played) store->DeleteProfile(player.id);
    }
}

// The practice tile and the screen for when nothing is due, in every language, both ways up on
// a phone: the longest words must fit there too.
TEST_F(ScreenFit, ThePracticeScreensFitInEveryLanguage) {
    for (const char* device : {"phone-portrait", "phone-landscape"}) {
        app::ApplyDeviceProfile(*app::FindDeviceProfile(device), options);
        Launch();
        for (const char* language : {"English", "Français", "Español", "Deutsch", "Italiano", "Polski"}) {
            SCOPED_TRACE(std::string(device) + " " + language);
            LocalizationManager::Instance()->SetLanguage(language);
            for (const char* scene : {"App Mode Selection", "Tricky Facts"}) {
                world->scenes().LoadScene(scene);
                Step(3);
                ASSERT_EQ(Scene(), scene);
                CheckScreen(scene);
            }
        }
    }
}

// Content that has grown: a seventh topic, eight languages and a sheet name twice as long. Every
// screen still fits on every device, the open language list included. (Not in a window smaller
// than the reference both ways: there the scaled-down title leaves no room for a fourth row of
// topics upright.)
class GrownContent : public ScreenFit {
protected:
    void SetUp() override {
        ScreenFit::SetUp();
        const fs::path content = dir / "content";
        fs::copy(FACTSPRINT_CONTENT_DIR, content, fs::copy_options::recursive);
        options.content = content.string();

        // The first level becomes a seventh topic.
        Edit(content / "gamemodes" / "06_level1.json", [](nlohmann::json& mode) { mode["AppMode"] = "PlayByTopic"; });
        Edit(content / "languages.json", [](nlohmann::json& doc) {
            doc["languages"].push_back({{"LanguageName", "Nederlands"}, {"Flag", "flags/de"}});
            doc["languages"].push_back({{"LanguageName", "Português"}, {"Flag", "flags/es"}});
        });
        // The 1 times table's name, twice over, in every language.
        Edit(content / "gamemodes" / "01_times_tables.json", [](nlohmann::json& mode) {
            for (auto& sheet : mode["List"]) {
                if (sheet["groupCode"] != "TT-01") continue;
                sheet["subGameName"] = sheet["subGameName"].get<std::string>() + " " + sheet["subGameName"].get<std::string>();
                for (auto& name : sheet["LocalizedSubGameName"])
                    name["Translation"] = name["Translation"].get<std::string>() + " " + name["Translation"].get<std::string>();
            }
        });
    }
    static void Edit(const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
        change(doc);
        std::ofstream(file, std::ios::trunc) << doc.dump(2);
    }
};

TEST_F(GrownContent, EveryScreenStillFitsOnEveryDevice) {
    for (const app::DeviceProfile& device : app::DeviceProfiles()) {
        SCOPED_TRACE(device.name);
        app::ApplyDeviceProfile(device, options);
        options.profile = (dir / ("grown-profile-" + std::string(device.name))).string();
        Launch();
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
        Tap("Canvas/Page/LanguagePanel/Current/Language", 30);
        EXPECT_EQ(world->FindObjectsOfType<LanguageDropDownButton>().size(), 8u);
        CheckScreen("title, languages open");
        Tap("Canvas/Page/LanguagePanel/Current/Language", 30);
        WalkEveryScreen();
    }
}

// Every language on the most cramped screens, a phone held either way: the longer words fit too,
// and no screen falls back to English.
class ScreenFitInLanguage : public ScreenFit, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenFitInLanguage, EveryScreenFitsAndShowsNoEnglishText) {
    for (const char* device : {"phone-portrait", "phone-landscape"}) {
        SCOPED_TRACE(device);
        auto profile = std::find_if(app::DeviceProfiles().begin(), app::DeviceProfiles().end(),
                                    [&](const app::DeviceProfile& p) { return p.name == std::string(device); });
        ASSERT_NE(profile, app::DeviceProfiles().end());
        app::ApplyDeviceProfile(*profile, options);
        // A fresh player each time: the rounds of the walk before would leave facts due.
        options.profile = (dir / ("profile-" + std::string(device))).string();
        Launch();
        ShowLanguage(GetParam());
        WalkEveryScreen();
    }
}

std::string LanguageTestName(const ::testing::TestParamInfo<const char*>& info) {
    static const char* const names[] = {"French", "Spanish", "German", "Italian", "Polish"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenFitInLanguage,
                         ::testing::Values("Français", "Español", "Deutsch", "Italiano", "Polski"),
                         LanguageTestName);

}  // namespace
