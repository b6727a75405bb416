/*
 * Boots a menu world with scene builders registered in `screens`, drives it by frames and taps,
 * and checks the outcome in the language manager, the recorded language events, the log and the
 * objects on the canvas. Fixture members such as `offered`, `defaultLanguage` and `prefsFile` are
 * inputs to `Boot`, so the tests fill them first. The drop-down builder leaves its panel in a
 * shared pointer, which makes it usable only once that scene is up. Covered are string lookup,
 * labels that follow the language, the drop-down's layout and folding, and how a choice is kept in
 * the preferences.
 */
#include <fstream>

#include "MenuFixture.h"
#include "game/localization/LocalizedTextLabel.h"
#include "game/menus/UICode.h"

using engine::LogLevel;
using engine::Ref;

namespace {

class LanguageTest : public MenuTest {
protected:
    // The title screen with the language drop-down.
    void WithDropDown(bool withLayoutElements = true) {
        // The builder runs later, when the scene is created, and again for a further `Boot`. It
        // therefore copies the flag instead of referring to the parameter, and it refreshes
        // `panel` on each run, so a pointer from an earlier world is replaced.
        screens["Title Scene"] = [this, withLayoutElements](engine::World& w) {
            panel = DropDown(w, Canvas(w), withLayoutElements);
        };
    }

    // The player opens the list, waits for it to unfold and taps the language's flag.
    void Choose(const std::string& language) {
        // The language is read from the panel at the moment of the tap, so `Choose` can be called
        // repeatedly: after French was chosen, the next call opens the list through the French
        // flag. Without the frames in between, the second tap would meet a list that is still
        // folding out.
        Tap(Flag(panel, panel->CurrentLanguage));
        Frames(20);
        Tap(Flag(panel, language));
    }

    // Not owned here. It is null until a scene with the drop-down has been built and must not be
    // used after that scene is gone.
    LanguageDropDownPanel* panel = nullptr;
};

}  // namespace

TEST_F(LanguageTest, FirstRunStartsInTheDefaultLanguageWithSoundOnInAWindow) {
    screens["Title Scene"] = [](engine::World& w) {
        engine::GameObject* canvas = Canvas(w);
        auto ui = w.CreateObject("Toggles", canvas)->AddComponent<UICode>();
        // Both icons exist from the start, so a failed `Find` for one of them below means it was
        // hidden, not that it was never built.
        ui->muteOnIcon = Element(w, "SoundOn", canvas, 0, 0, 100, 100);
        ui->muteOffIcon = Element(w, "SoundOff", canvas, 0, 0, 100, 100);
    };
    Boot();
    Frame();
    EXPECT_EQ(manager->CurrentLanguage, "English");
    EXPECT_EQ(languageEvents, std::vector<std::string>{"English"});
    EXPECT_FALSE(world->prefs().HasKey("CurrentLanguageKey"));  // nothing saved before a pause
    EXPECT_FLOAT_EQ(engine::AudioSystem::Of(*world).listenerVolume(), 1.0f);
    EXPECT_TRUE(world->Find("Canvas/SoundOn"));
    EXPECT_FALSE(world->Find("Canvas/SoundOff"));
    EXPECT_EQ(world->screen().fullScreenMode(), engine::FullScreenMode::Windowed);
}

TEST_F(LanguageTest, TranslationLookup) {
    Boot();
    // One asset differs from `english` only in case, the other is a distinct object with an equal
    // name. Together they show that the lookup compares names exactly and does not compare asset
    // pointers.
    auto lowerEnglish = Language("english");
    auto otherEnglish = Language("English");  // a second asset with the same name
    struct Case {
        const char* what;
        std::vector<StringOption> options;
        std::string language;
        std::string expected;
        bool error;
    };
    // For the first row both options match "English", and the earlier one gives "one". In the
    // second row the null language has to be passed over before its name is read, which leaves
    // "deux".
    const std::vector<Case> cases{
        {"first option wins", Options({{english, "one"}, {english, "two"}}), "English", "one", false},
        {"option without language skipped", Options({{nullptr, "none"}, {french, "deux"}}), "French", "deux", false},
        {"same name is the same language", Options({{otherEnglish, "other"}}), "English", "other", false},
        {"names are case-sensitive", Options({{lowerEnglish, "lower"}}), "English", "", true},
        {"empty list", {}, "German", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts below are exact, so entries from the previous case must not be left in the
        // log.
        log->entries.clear();
        Ref<LocalizedStringData> asset = Strings({});
        asset->Localizations = c.options;
        EXPECT_EQ(LocalizedStringManager::GetString(asset, c.language), c.expected);
        // Counted before the embedded lookup further down, so that only the asset's own lookup is
        // measured.
        EXPECT_EQ(log->Count(LogLevel::Error), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_TRUE(Logged(LogLevel::Error,
                               "Unable to find localization for string std::vector<StringOption> for in " + c.language));
        }
        // The embedded form looks up the manager's current language the same way.
        manager->CurrentLanguage = c.language;
        LocalizedString embedded{c.options};
        EXPECT_EQ(embedded.GetString(), c.expected);
    }
    manager->CurrentLanguage = "English";

    // A string that is absent, as a null asset or an embedded string without options, is a
    // warning. An asset that exists but has no matching option is an error, as in the cases above.
    // Both give an empty text.
    log->entries.clear();
    EXPECT_EQ(LocalizedStringManager::GetString(nullptr, "English"), "");
    EXPECT_EQ(LocalizedString{}.GetString(), "");
    EXPECT_EQ(log->Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "No localized string passed"));
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

// A localized label follows every language change while its screen is up; leaving the screen
// takes it off the manager, so a later change calls into nothing that is gone.
TEST_F(LanguageTest, ALocalizedLabelFollowsTheLanguageUntilItsScreenGoes) {
    Ref<LocalizedStringData> hello = Strings({{english, "Hello"}, {french, "Bonjour"}, {german, "Hallo"}});
    screens["App Mode Selection"] = [hello](engine::World& w) {
        engine::Label* label = Text(w, "Greeting", Canvas(w), 100, 100);
        label->gameObject().AddComponent<LocalizedTextLabel>()->localStringData = hello;
    };
    Boot();
    // Boot may already have registered listeners, so only the difference from this count says
    // anything about the label.
    const std::size_t listeners = manager->OnLanguageChanged.ListenerCount();
    Open("App Mode Selection");
    Frame();  // the label starts
    // Looks the label up again on each call, so no pointer to it is kept beyond the screen's life.
    auto greeting = [this] { return world->Find("Canvas/Greeting")->GetComponent<engine::Label>()->text(); };
    EXPECT_EQ(greeting(), "Hello");
    // No frame runs between this call and the check: the label has to change its text within
    // `SetLanguage` itself.
    manager->SetLanguage("French");
    EXPECT_EQ(greeting(), "Bonjour");
    EXPECT_EQ(manager->OnLanguageChanged.ListenerCount(), listeners + 1);

    Open("Title Scene");
    EXPECT_EQ(manager->OnLanguageChanged.ListenerCount(), listeners);
    manager->SetLanguage("German");  // a call into the destroyed label would be caught by the sanitizer
    EXPECT_EQ(manager->CurrentLanguage, "German");
}

TEST_F(LanguageTest, ChoiceIsStoredOnPauseAndLostWhenKilledBeforeOne) {
    TempFolder folder;
    // A preference file on disk is what carries the choice over `Kill` into the second `Boot`.
    prefsFile = folder.path() / "prefs.json";
    WithDropDown();

    Boot();
    Frame();
    Choose("French");
    EXPECT_EQ(manager->CurrentLanguage, "French");
    // Pausing is what saves "French". The app is resumed before the next choice, and "German" then
    // never sees a pause, so the file still says "French" when the app is killed.
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    Choose("German");
    EXPECT_EQ(manager->CurrentLanguage, "German");
    Kill();

    Boot();
    EXPECT_EQ(manager->CurrentLanguage, "French");
    // Only the stored language is announced during start-up; the default is not announced first.
    EXPECT_EQ(languageEvents, std::vector<std::string>{"French"});
    Frame();
    EXPECT_EQ(FlagsIn(panel->ActiveLanguageButtonHolder), std::vector<std::string>{"French"});
    std::ifstream file(*prefsFile);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"CurrentLanguageKey\""), std::string::npos) << text;
}

TEST_F(LanguageTest, CurrentLanguageSitsInItsOwnHolderAndTheOthersDropDown) {
    WithDropDown();
    // The store has to be filled before `Boot` takes it over, as the starting language is decided
    // during boot.
    auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
    prefs->SetString("CurrentLanguageKey", "French");
    Boot(std::move(prefs));
    Frame();
    EXPECT_EQ(FlagsIn(panel->ActiveLanguageButtonHolder), std::vector<std::string>{"French"});
    // The remaining languages keep their offered order: English, French, German without French.
    EXPECT_EQ(FlagsIn(panel->LanguageButtonOptionsHolder), (std::vector<std::string>{"English", "German"}));
    EXPECT_TRUE(Flag(panel, "German")->Icon->sprite == german->Flag);
    EXPECT_EQ(panel->CurrentLanguage, "French");
}

TEST_F(LanguageTest, RepeatedLanguagesGetOneButtonWithTheFirstFlag) {
    auto otherEnglish = Language("English");
    // Four entries with two distinct names. `AvailableLanguages` may still repeat a name, but the
    // buttons may not, so three names lead to two buttons.
    offered = {english, french, english, otherEnglish};
    WithDropDown();
    Boot();
    Frame();
    EXPECT_EQ(panel->AvailableLanguages, (std::vector<std::string>{"English", "French", "English"}));
    EXPECT_EQ(panel->gameObject().GetComponentsInChildren<LanguageDropDownButton>().size(), 2u);
    EXPECT_TRUE(Flag(panel, "English")->Icon->sprite == english->Flag);
    // The manager's own list is left as authored.
    EXPECT_EQ(manager->Languages.size(), 4u);
}

TEST_F(LanguageTest, DefaultMissingFromTheListIsOfferedLast) {
    offered = {french, german};
    defaultLanguage = english;
    WithDropDown();
    auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
    prefs->SetString("CurrentLanguageKey", "German");
    Boot(std::move(prefs));
    Frame();
    // Two languages were offered and the missing default is appended to the manager's list, making
    // three.
    ASSERT_EQ(manager->Languages.size(), 3u);
    EXPECT_TRUE(manager->Languages.back() == english);
    EXPECT_EQ(FlagsIn(panel->LanguageButtonOptionsHolder), (std::vector<std::string>{"French", "English"}));
}

TEST_F(LanguageTest, TappingTheCurrentFlagOpensAndClosesTheList) {
    WithDropDown();
    Boot();
    Frame();
    auto animator = panel->gameObject().GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(DropScaleY(panel), 0.0f);

    Tap(Flag(panel, "English"));
    EXPECT_TRUE(animator->GetBool(LanguageDropDownPanel::Drop));
    // While opening, `DisplayOptions` is false and the animator's flag true; while closing it is
    // the other way round.
    EXPECT_FALSE(panel->DisplayOptions);  // the state read before the toggle
    Frames(20);
    EXPECT_FLOAT_EQ(DropScaleY(panel), 1.0f);
    EXPECT_FLOAT_EQ(panel->DropdownContentsParent->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // Taken while the list is unfolded. The raw position is tapped again after folding, to hit the
    // place where the German flag was.
    const engine::Vector2 germanAt = Flag(panel, "German")->GetComponent<engine::RectTransform>()->screenRect().center();

    Tap(Flag(panel, "English"));
    EXPECT_FALSE(animator->GetBool(LanguageDropDownPanel::Drop));
    EXPECT_TRUE(panel->DisplayOptions);
    Frames(20);
    EXPECT_FLOAT_EQ(DropScaleY(panel), 0.0f);

    // A folded list takes no taps.
    input->PushTap(germanAt);
    Frame();
    EXPECT_EQ(manager->CurrentLanguage, "English");
    EXPECT_EQ(languageEvents, std::vector<std::string>{"English"});
}

TEST_F(LanguageTest, ChoosingAnotherLanguageSwapsTheFlagsAndClosesTheList) {
    WithDropDown();
    Boot();
    Frame();
    Tap(Flag(panel, "English"));
    Frames(20);
    Tap(Flag(panel, "German"));
    EXPECT_EQ(languageEvents, (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(manager->CurrentLanguage, "German");
    // The list began as French, German. German moves out to the current holder and English is
    // appended, giving French, English.
    EXPECT_EQ(FlagsIn(panel->ActiveLanguageButtonHolder), std::vector<std::string>{"German"});
    // The flag moved in goes last.
    EXPECT_EQ(FlagsIn(panel->LanguageButtonOptionsHolder), (std::vector<std::string>{"French", "English"}));
    // Choosing a language leaves `DisplayOptions` false, unlike closing through the current flag,
    // which leaves it true.
    EXPECT_FALSE(panel->DisplayOptions);
    EXPECT_FALSE(panel->gameObject().GetComponent<engine::Animator>()->GetBool(LanguageDropDownPanel::Drop));
    Frames(20);
    EXPECT_FLOAT_EQ(DropScaleY(panel), 0.0f);
    EXPECT_FALSE(world->prefs().HasKey("CurrentLanguageKey"));  // stored at the next pause only
}

TEST_F(LanguageTest, ListHeightIsItsContentsMinimumHeightsPlusTwenty) {
    for (bool withLayoutElements : {true, false}) {
        SCOPED_TRACE(withLayoutElements ? "two flags of 150 in the list" : "no layout elements");
        WithDropDown(withLayoutElements);
        Boot();
        Frame();
        auto rt = panel->DropdownContentsParent->GetComponent<engine::RectTransform>();
        // The current flag sits in the other holder, so two flags count: 150 + 150 + 20 = 320.
        // Without layout elements they contribute nothing and only the 20 remains.
        EXPECT_FLOAT_EQ(rt->rect().height, withLayoutElements ? 320.0f : 20.0f);
        EXPECT_FLOAT_EQ(rt->rect().width, 200.0f);
    }
}

// A stored name that no language carries falls back to the default language, with its flag in
// the current holder so the drop-down can be opened, and one warning naming what was stored.
TEST_F(LanguageTest, StoredLanguageThatNoLanguageCarriesFallsBackToTheDefault) {
    WithDropDown();
    auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
    prefs->SetString("CurrentLanguageKey", "Klingon");
    // Ownership passes to `Boot` on the next line, so a plain pointer is kept to read the stored
    // value afterwards.
    engine::MemoryPreferenceStore* store = prefs.get();
    Boot(std::move(prefs));
    Frame();
    EXPECT_EQ(manager->CurrentLanguage, "English");
    EXPECT_EQ(FlagsIn(panel->ActiveLanguageButtonHolder), std::vector<std::string>{"English"});
    EXPECT_EQ(FlagsIn(panel->LanguageButtonOptionsHolder), (std::vector<std::string>{"French", "German"}));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Klingon"));
    EXPECT_EQ(store->GetString("CurrentLanguageKey"), "Klingon");  // not rewritten until the next save
}
