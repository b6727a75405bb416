// The child's language on the real screens: school notation on prompts, cards and the review,
// every composed text translated, and the voice that reads prompts, help texts and tiles.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "AppScenesFixture.h"
#include "app/content/ContentLibrary.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Speech.h"
#include "engine/ui/Toggle.h"
#include "game/core/UseData.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/MathsNotation.h"
#include "game/localization/ReadAloud.h"
#include "game/menus/SubGamemodeSelectionButton.h"
#include "game/popups/DefaultPopup.h"
#include "game/popups/PopUpManager.h"
#include "game/round/EndScreen.h"
#include "game/round/RoundCards.h"
#include "game/round/RoundClock.h"

namespace {

// Walks the real scenes by taps, pointer events and stepped frames, then compares what the labels
// show and what a recording synthesizer was given to say. A test starts the app with Launch or,
// where the voice matters, with LaunchWithVoices, and the helpers go on from the title. Speech
// needs real time as well as frames, so spoken text is read through LastSpoken, which first waits
// for the voice to fall idle. The order of this list is a contract: entry l of a row in the
// notation and speech tables belongs to kLanguages[l].
const std::vector<std::string> kLanguages = {"English", "Français", "Español", "Deutsch", "Italiano", "Polski"};

class LanguageTest : public AppScenesTest {
protected:
    // The app's start-up with a voice for each of `voices`, as a window has with espeak-ng.
    void LaunchWithVoices(std::set<std::string> voices) {
        world = std::make_unique<engine::World>();
        // Both log and synth point into objects that belong to this world. After world.reset()
        // they dangle until the next launch sets them again.
        log = &world->log().Captured();
        app::ConfigureWorld(*world, options);
        engine::AudioSystem::Install(*world, std::make_unique<engine::SilentAudioBackend>());
        auto synthesizer = std::make_unique<engine::RecordingSynthesizer>(std::move(voices));
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty.
        synth = synthesizer.get();
        // The voice goes in before the first scene loads, so whatever runs during start-up already
        // finds it.
        engine::Speech::Install(*world, std::move(synthesizer));
        world->LoadSceneNow(app::FirstScene());
        // Stops at the title or after 120 frames, whichever comes first. Running out of frames is
        // not reported here; it shows in the first check or tap that expects the title.
        for (int i = 0; i < 120 && Scene() != "Title Scene"; ++i) Step();
        Step();
    }
    engine::Speech& Voice() { return *engine::Speech::Of(*world); }
    // Frames until every text handed to the voice has been synthesized and started (bounded).
    void Settle() {
        // The sleep gives the synthesizer real time between frames; stepping alone could use up
        // all 2000 rounds before a text is ready. The bound allows at least two seconds of
        // sleeping before giving up.
        for (int i = 0; i < 2000 && !Voice().idle(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        // ASSERT needs a function that returns void, which LastSpoken is not. A failure leaves
        // only this helper, so LastSpoken still returns whatever was recorded by then.
        ASSERT_TRUE(Voice().idle());
    }
    std::string LastSpoken() {
        Settle();
        auto texts = synth->texts();
        // Recorded entries carry their language in front, as in "fr: Jouer", so the placeholder
        // cannot be mistaken for a spoken text.
        return texts.empty() ? "<nothing>" : texts.back();
    }
    void SetLanguage(const std::string& language) {
        LocalizationManager::Instance()->SetLanguage(language);
        Step();
    }
    // From the title into the round of a sheet, its help panel open.
    void OpenRound(const std::string& mode, const std::string& groupCode) {
        // Must start on the title. The mode is the object name of a topic tile, such as
        // "Doubling", and the group code picks the sheet, such as "DB-06".
        Tap("Canvas/Page/Play");
        Tap("Canvas/Page/PlayByTopic");
        Tap("Canvas/Page/PlayByTopicSelection/" + mode);
        ASSERT_EQ(Scene(), "RowChooser");
        engine::GameObject* sheet = SheetButton(groupCode);
        ASSERT_NE(sheet, nullptr) << groupCode;
        Tap(sheet, 3);
        ASSERT_EQ(Scene(), "Game Scene");
    }
    engine::GameObject* SheetButton(const std::string& groupCode) {
        // Searches the current scene only and gives the first match. Buttons without a sheet are
        // passed over, and null means that no button has the code.
        for (auto* b : world->FindObjectsOfType<SubGamemodeSelectionButton>())
            if (b->dataSheet && b->dataSheet->groupCode == groupCode) return &b->gameObject();
        return nullptr;
    }
    void MouseTo(const engine::GameObject* go) {
        // Pointer 0 is the mouse; the finger events further down use 1. Only a move is pushed, so
        // the object is hovered and not pressed.
        world->Service<engine::InputQueue>()->Push(engine::PointerEvent{
            engine::PointerAction::Move, go->GetComponent<engine::RectTransform>()->screenRect().center(), 0, {}});
        Step();
    }
    // Matches by question ID and not by the text on the card, so it works in every notation. The
    // answer changes with the prompt, so look the card up again after each right tap.
    DataHandler* CardOfThePrompt() {
        for (DataHandler* card : world->FindObjectsOfType<DataHandler>())
            if (card->qID == CurrentPromptID()) return card;
        return nullptr;
    }
    std::string Prompt() { return TextAt("Canvas/Round/PromptCard/Prompt"); }

    // Owned by the speech service. It stays null after a plain Launch, so LastSpoken may be used
    // only after LaunchWithVoices.
    engine::RecordingSynthesizer* synth = nullptr;
};

// ---- notation ----------------------------------------------------------------------------

TEST_F(LanguageTest, PromptsAndAnswersAreWrittenInEachLanguagesSchoolNotation) {
    Launch();
    struct Case {
        const char* content;
        std::vector<std::string> shown;  // in the order of kLanguages
    };
    // The rows pin the differences down one at a time: German and Polish multiply with a raised
    // dot, all but English divide with a colon and write a decimal comma. "1000" must gain no
    // grouping sign, and "10 + 7" is the same everywhere.
    const Case cases[] = {
        {"6 × 7", {"6 × 7", "6 × 7", "6 × 7", "6 · 7", "6 × 7", "6 · 7"}},
        {"56 ÷ 8", {"56 ÷ 8", "56 : 8", "56 : 8", "56 : 8", "56 : 8", "56 : 8"}},
        {"144 ÷ 12", {"144 ÷ 12", "144 : 12", "144 : 12", "144 : 12", "144 : 12", "144 : 12"}},
        {"0.5", {"0.5", "0,5", "0,5", "0,5", "0,5", "0,5"}},
        {"10 + 7", {"10 + 7", "10 + 7", "10 + 7", "10 + 7", "10 + 7", "10 + 7"}},
        {"0.3 + ? = 1", {"0.3 + ? = 1", "0,3 + ? = 1", "0,3 + ? = 1", "0,3 + ? = 1", "0,3 + ? = 1", "0,3 + ? = 1"}},
        {"Double 0.4", {"Double 0.4", "Double de 0,4", "Doble de 0,4", "Verdopple 0,4", "Doppio di 0,4", "Podwój 0,4"}},
        {"Half of 7", {"Half of 7", "Moitié de 7", "Mitad de 7", "Hälfte von 7", "Metà di 7", "Połowa z 7"}},
        {"3.5", {"3.5", "3,5", "3,5", "3,5", "3,5", "3,5"}},
        {"1000", {"1000", "1000", "1000", "1000", "1000", "1000"}},
        // A full stop is no decimal point, and a word that only starts like a prompt stays.
        {"Half of 8 is 4.", {"Half of 8 is 4.", "Half of 8 is 4.", "Half of 8 is 4.", "Half of 8 is 4.",
                             "Half of 8 is 4.", "Half of 8 is 4."}},
    };
    // The language is passed as an argument, so the player's own setting is never switched. For
    // "56 ÷ 8" and l = 3 the call is made for Deutsch and must give "56 : 8".
    for (const Case& c : cases)
        for (std::size_t l = 0; l < kLanguages.size(); ++l)
            EXPECT_EQ(ShowMaths(*world, c.content, kLanguages[l]), c.shown[l]) << c.content << " in " << kLanguages[l];
}

// A German round of doubled tenths: the prompt and the cards in German notation, the round
// judging by the content's values, the review in the same notation.
TEST_F(LanguageTest, AGermanRoundShowsItsNotationAndStillJudgesTheTapsByTheContent) {
    Launch();
    SetLanguage("Deutsch");
    // Set before the round opens. Without the timer the long waits below cannot run a clock out,
    // and with two questions the second right answer ends the round.
    UseData::instance.Get()->useTime = false;
    UseData::instance.Get()->maxQuestionCount = 2;
    OpenRound("Doubling", "DB-06");
    Tap("Canvas/InstructionsPanel/Go");
    Step(70);
    // rfind with position 0 is a test for a prefix. The sheet doubles tenths, so each prompt
    // starts with "0," once the decimal point has become a comma.
    EXPECT_EQ(Prompt().rfind("Verdopple 0,", 0), 0u) << Prompt();
    for (DataHandler* card : world->FindObjectsOfType<DataHandler>()) {
        const std::string shown = card->thisAnswer->text();
        EXPECT_EQ(shown.find('.'), std::string::npos) << shown;
    }
    // One wrong tap, then the right card, for both prompts.
    const std::string firstPrompt = Prompt();
    DataHandler* right = CardOfThePrompt();
    ASSERT_NE(right, nullptr);
    // The shown texts are copied now, because the cards belong to the round's scene and are gone
    // when the review is compared with them.
    const std::string rightShown = right->thisAnswer->text();
    // Any card but the right one will do; the loop keeps the last it meets.
    DataHandler* wrong = nullptr;
    for (DataHandler* card : world->FindObjectsOfType<DataHandler>())
        if (card != right) wrong = card;
    const std::string wrongShown = wrong->thisAnswer->text();
    Tap(&wrong->gameObject());
    Step(70);
    // A wrong tap does not move the round on, so the pointer found before it still leads to the
    // card of the same prompt.
    Tap(&right->gameObject());
    Step(70);
    // One question counts on both sides here: the wrong tap stays counted, and the right tap after
    // it still scores.
    EXPECT_EQ(UseData::instance.Get()->tempNumRight, 1);
    EXPECT_EQ(UseData::instance.Get()->tempNumWrong, 1);
    ASSERT_NE(CardOfThePrompt(), nullptr);
    Tap(&CardOfThePrompt()->gameObject());
    Step(70);
    ASSERT_EQ(Scene(), "End Scene");
    EXPECT_EQ(UseData::instance.Get()->tempNumRight, 2);

    Step(30);
    Tap("Canvas/Page/end.review", 5);
    auto rows = world->FindObjectsOfType<ResultsButton>();
    ASSERT_EQ(rows.size(), 2u);
    // The first row belongs to the first question asked, the only one with two attempts.
    EXPECT_EQ(rows[0]->QuestionName->text(), firstPrompt);
    EXPECT_EQ(rows[0]->CorrectAnswer->text(), rightShown);
    // The two taps, a semicolon between them since the comma is the decimal sign.
    EXPECT_EQ(rows[0]->Attempts->text(), wrongShown + "; " + rightShown);
}

// ---- every text in every language ----------------------------------------------------------

TEST_F(LanguageTest, EveryTextAChildSeesOrHearsHasAllSixLanguages) {
    Launch();
    app::ContentLibrary& content = app::Content(*world);
    // The ASSERT inside leaves only the lambda, so a missing text fails under its own name and the
    // remaining ones are still checked. An option without a language is skipped, and an empty
    // translation counts as missing.
    auto complete = [&](const engine::Ref<LocalizedStringData>& text, const std::string& what) {
        ASSERT_TRUE(text) << what;
        for (const std::string& language : kLanguages) {
            auto it = std::find_if(text->Localizations.begin(), text->Localizations.end(), [&](const StringOption& o) {
                return o.Language && o.Language->LanguageName == language;
            });
            EXPECT_TRUE(it != text->Localizations.end() && !it->Translation.empty()) << what << " in " << language;
        }
    };
    // The keys the game composes its texts from, besides those the scenes name.
    for (const char* key : {"end.sentence", "round.multiplier", "prompt.double", "prompt.half", "settings.timer_on",
                            "settings.timer_off", "settings.seconds", "settings.read_aloud", "results.tried",
                            "speech.add", "speech.subtract", "speech.times", "speech.divide", "speech.double",
                            "speech.half", "speech.bond", "speech.decimal"})
        complete(content.String(key), key);
    for (const std::string& key : content.StringKeys()) complete(content.String(key), key);
    for (const auto& mode : content.gameModes()) {
        const std::string name = GameModeName(mode->GameMode);
        complete(mode->LocalizedName, name + " name");
        complete(mode->LocalizedHelpScreenText, name + " help text");
        for (const auto& sheet : mode->List) {
            // A sheet keeps its translations in an optional list and not in a shared text object,
            // so they are wrapped in a temporary one for the same check. An absent list becomes an
            // empty one and fails in all six languages.
            auto data = std::make_unique<LocalizedStringData>();
            data->Localizations = sheet->LocalizedSubGameName.Localizations.value_or(std::vector<StringOption>{});
            complete(data.get(), sheet->groupCode);
        }
    }
}

// The adults' check in front of the grown-ups' corner speaks the player's language too, its
// question in the school's notation.
TEST_F(LanguageTest, TheAdultsCheckIsInThePlayersLanguage) {
    Launch();
    SetLanguage("Polski");
    Tap("Canvas/Page/GrownUps", 30);
    engine::GameObject* lock = world->Find("PopUpManager/CustomContent/MultiplicationLock");
    ASSERT_NE(lock, nullptr);
    std::set<std::string> texts;
    for (engine::Label* label : lock->GetComponentsInChildren<engine::Label>()) {
        // Trailing spaces are cut off so that padding in a label does not spoil the exact
        // comparison below.
        std::string text = label->text();
        while (!text.empty() && text.back() == ' ') text.pop_back();
        texts.insert(text);
    }
    for (const char* expected : {"Czy jesteś osobą dorosłą?", "Odpowiedz na to pytanie:", "Potwierdź"})
        EXPECT_EQ(texts.count(expected), 1u) << expected;
    const std::string question = TextAt("PopUpManager/CustomContent/MultiplicationLock/Card/Challenge");
    // The raised dot is the Polish multiplication sign. The letter x between spaces would mean
    // that the question had bypassed the notation.
    EXPECT_NE(question.find(" \u00b7 "), std::string::npos) << question;
    EXPECT_EQ(question.find(" x "), std::string::npos) << question;

    // A popup's version line too; English keeps its own words exactly.
    auto* popup = VantrePopupManager::PopUpManager::Instance()->OpenDefault("Fact Sprint");
    ASSERT_NE(popup, nullptr);
    Step(2);
    const engine::AppInfo& info = world->appInfo();
    EXPECT_EQ(popup->VersionText->text(), "Wersja gry: " + info.version + " System: " + info.operatingSystem);
    SetLanguage("English");
    popup = VantrePopupManager::PopUpManager::Instance()->OpenDefault("Fact Sprint");
    Step(2);
    EXPECT_EQ(popup->VersionText->text(), "App Version: " + info.version + " OS: " + info.operatingSystem);
}

// The developer gallery's timer toggle says what the settings panel's says, in the player's words.
TEST_F(LanguageTest, TheGallerysTimerToggleSpeaksThePlayersLanguage) {
    Launch();
    SetLanguage("Deutsch");
    world->scenes().LoadScene("Gallery");
    // LoadScene only asks for the change, unlike LoadSceneNow, so frames have to pass before the
    // new scene can be checked.
    Step(3);
    ASSERT_EQ(Scene(), "Gallery");
    const std::string label = "Canvas/Page/Controls/Body/ToggleLabel";
    EXPECT_EQ(TextAt(label), "Mit Zeit");
    Tap("Canvas/Page/Controls/Body/Toggle");
    EXPECT_EQ(TextAt(label), "Ohne Zeit");
}

// ---- reading aloud -----------------------------------------------------------------------------

TEST_F(LanguageTest, PromptsAreSpokenInEachLanguagesOwnWords) {
    LaunchWithVoices({"en", "fr", "es", "de", "it", "pl"});
    // Switched on outright, so the test does not depend on what a first run chooses.
    ReadAloud::SetOn(*world, true);
    struct Case {
        const char* prompt;
        std::vector<std::string> spoken;  // in the order of kLanguages
    };
    // Decimals are spoken as digits around the language's own word, so 0.6 is "0 point 6" in
    // English and "0 virgule 6" in French. The French question has a no-break space before its
    // question mark, which must match exactly.
    const Case cases[] = {
        {"6 × 7", {"en: 6 times 7", "fr: 6 fois 7", "es: 6 por 7", "de: 6 mal 7", "it: 6 per 7", "pl: 6 razy 7"}},
        {"56 ÷ 8", {"en: 56 divided by 8", "fr: 56 divisé par 8", "es: 56 entre 8", "de: 56 geteilt durch 8",
                    "it: 56 diviso 8", "pl: 56 podzielić przez 8"}},
        {"3 + 4", {"en: 3 plus 4", "fr: 3 plus 4", "es: 3 más 4", "de: 3 plus 4", "it: 3 più 4", "pl: 3 dodać 4"}},
        {"10 − 3", {"en: 10 minus 3", "fr: 10 moins 3", "es: 10 menos 3", "de: 10 minus 3", "it: 10 meno 3",
                    "pl: 10 odjąć 3"}},
        {"Double 7", {"en: double 7", "fr: le double de 7", "es: el doble de 7", "de: das Doppelte von 7",
                      "it: il doppio di 7", "pl: podwój 7"}},
        {"Half of 0.6", {"en: half of 0 point 6", "fr: la moitié de 0 virgule 6", "es: la mitad de 0 coma 6",
                         "de: die Hälfte von 0 Komma 6", "it: la metà di 0 virgola 6", "pl: połowa z 0 przecinek 6"}},
        {"3 + ? = 10", {"en: 3 and what make 10?", "fr: 3 plus combien font 10\u00a0?", "es: ¿3 más cuánto es 10?",
                        "de: 3 plus wie viel ist 10?", "it: 3 più quanto fa 10?", "pl: 3 dodać ile to 10?"}},
    };
    for (std::size_t l = 0; l < kLanguages.size(); ++l) {
        SetLanguage(kLanguages[l]);
        for (const Case& c : cases) {
            // The prompt is handed over as the content writes it, not as the screen shows it.
            // LastSpoken then waits for it, so each comparison sees its own prompt and not the one
            // before.
            ReadAloud::SayPrompt(*world, c.prompt);
            EXPECT_EQ(LastSpoken(), c.spoken[l]) << c.prompt;
        }
    }
}

TEST_F(LanguageTest, AFirstRunWithAVoiceReadsAloudAndTheSettingsToggleKeepsTheChoice) {
    // No voice: off, and nothing is stored for it.
    LaunchWithVoices({});
    EXPECT_FALSE(ReadAloud::IsOn(*world));
    EXPECT_FALSE(world->prefs().HasKey(ReadAloud::kPreferenceKey));
    // The world goes before its profile folder does, so nothing is still using the files when they
    // are removed.
    world.reset();
    fs::remove_all(options.profile);

    // A first run with a voice: on.
    LaunchWithVoices({"en"});
    EXPECT_TRUE(ReadAloud::IsOn(*world));
    // Turned off in the settings panel, it stays off in the next run of the same profile.
    Tap("Canvas/Page/Settings");
    engine::GameObject* toggle = world->Find("Canvas/SettingsPanel/Card/ReadAloudToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->GetComponent<engine::Toggle>()->isOn());
    Tap(toggle);
    EXPECT_FALSE(ReadAloud::IsOn(*world));
    EXPECT_EQ(TextAt("Canvas/SettingsPanel/Card/ReadAloudTitle"), "Read aloud");
    // Ends the run as a real one would, and the profile stays on disk this time, because the next
    // launch has to find the stored choice there.
    world->Shutdown();
    world.reset();

    LaunchWithVoices({"en"});
    EXPECT_FALSE(ReadAloud::IsOn(*world));
    // A profile saved before reading aloud existed keeps it off, voice or not.
    world.reset();
    fs::remove_all(options.profile);
    fs::create_directories(options.profile);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // launch reads it. It holds a language but no entry for reading aloud, which marks the profile
    // as older.
    std::ofstream(fs::path(options.profile) / "prefs.json") << R"({"CurrentLanguageKey": "English"})";
    LaunchWithVoices({"en"});
    EXPECT_FALSE(ReadAloud::IsOn(*world));
}

TEST_F(LanguageTest, TheRoundReadsItsHelpThenEachNewPromptAndATileIsReadUnderTheMouseOrAHeldFinger) {
    LaunchWithVoices({"en", "fr"});
    SetLanguage("Français");
    ASSERT_TRUE(ReadAloud::IsOn(*world));
    // The mouse comes to rest on the Play tile.
    engine::GameObject* play = world->Find("Canvas/Page/Play");
    ASSERT_NE(play, nullptr);
    // A finger: a tap reads nothing, a finger held down reads the tile.
    auto* input = world->Service<engine::InputQueue>();
    const engine::Vector2 settings = world->Find("Canvas/Page/Settings")->GetComponent<engine::RectTransform>()->screenRect().center();
    // A short touch of six frames, against the 40 of the held finger below. Leave follows Up
    // because a lifted finger, unlike a mouse, no longer rests on anything.
    auto touchTap = [&](engine::Vector2 where) {
        input->Push(engine::PointerEvent{engine::PointerAction::Down, where, 1, {}});
        Step(6);
        input->Push(engine::PointerEvent{engine::PointerAction::Up, where, 1, {}});
        input->Push(engine::PointerEvent{engine::PointerAction::Leave, where, 1, {}});
        Step(2);
    };
    touchTap(settings);
    // Shows that the touch really worked as a tap, so the silence checked below is not that of a
    // tap that missed.
    ASSERT_TRUE(world->Find("Canvas/SettingsPanel/Card/Close"));
    touchTap(world->Find("Canvas/SettingsPanel/Card/Close")->GetComponent<engine::RectTransform>()->screenRect().center());
    EXPECT_EQ(LastSpoken(), "<nothing>");
    const engine::Vector2 at = play->GetComponent<engine::RectTransform>()->screenRect().center();
    input->Push(engine::PointerEvent{engine::PointerAction::Down, at, 1, {}});
    Step(40);
    EXPECT_EQ(LastSpoken(), "fr: Jouer");
    // The finger leaves without an Up, so the press ends without a click and Play does not open
    // the next screen.
    input->Push(engine::PointerEvent{engine::PointerAction::Leave, at, 1, {}});
    Step();
    ASSERT_EQ(Scene(), "Title Scene");
    MouseTo(play);
    EXPECT_EQ(LastSpoken(), "fr: Jouer");
    // A sheet's tile says its name, not its code.
    Tap(play);
    Tap("Canvas/Page/PlayByTopic");
    Tap("Canvas/Page/PlayByTopicSelection/Times_Tables");
    ASSERT_NE(SheetButton("TT-07"), nullptr);
    MouseTo(SheetButton("TT-07"));
    EXPECT_EQ(LastSpoken(), "fr: Table de 7");

    Tap(SheetButton("TT-07"), 3);
    ASSERT_EQ(Scene(), "Game Scene");
    Step(2);
    EXPECT_EQ(LastSpoken(), "fr: Calcule la multiplication en haut. Touche la bonne carte\u00a0!");
    auto panels = world->FindObjectsOfType<PanelManager>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->HelpText->text(), "Calcule la multiplication en haut. Touche la bonne carte\u00a0!");
    Tap("Canvas/InstructionsPanel/Go");
    // Kept for the comparison after the right answer: the next prompt must be a different one, yet
    // still from the table of 7.
    const std::string first = LastSpoken();
    EXPECT_EQ(first.rfind("fr: ", 0), 0u);
    EXPECT_NE(first.find(" fois 7"), std::string::npos) << first;
    Step(70);
    ASSERT_NE(CardOfThePrompt(), nullptr);
    Tap(&CardOfThePrompt()->gameObject());
    EXPECT_NE(LastSpoken(), first);
    EXPECT_NE(LastSpoken().find(" fois 7"), std::string::npos);
}

}  // namespace
