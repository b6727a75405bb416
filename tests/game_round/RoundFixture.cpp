/*
 * Drives the app headless for the round tests: it builds a world on a per-test profile folder,
 * steps it frame by frame and reads back what a player would meet. A test launches first, then
 * sets the round limits, then plays a sheet, since launching replaces the world that the later
 * calls work on. Taps and keys are pushed to the input queue and take effect in the frame stepped
 * right after. The prompt, card and answer lookups read live state, so their results can change
 * after a right tap.
 */
#include "RoundFixture.h"

#include <algorithm>
#include <unistd.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Label.h"

namespace roundtest {

// The code doubles as group code and sub-game name. Prompts and answers pair up by index, so both
// lists should have the same length.
nlohmann::json SheetDocument(const std::string& code, const std::vector<std::string>& questions,
                             const std::vector<std::string>& answers) {
    return {
        {"GameMode", "Addition"},
        {"AppMode", "PlayByTopic"},
        {"PrimaryColour", {0.9, 0.2, 0.2, 1.0}},
        {"SecondaryColour", {1.0, 0.8, 0.8, 1.0}},
        {"HelpScreenText", "Test help"},
        {"List", {{{"groupCode", code}, {"subGameName", code}, {"questions", questions}, {"answers", answers}}}},
    };
}

// For n = 3 the prompts are "1 + 0", "2 + 0", "3 + 0" with answers "1", "2", "3": the fact for k
// sits at index k - 1.
nlohmann::json CountingSheet(const std::string& code, int n) {
    std::vector<std::string> q, a;
    for (int k = 1; k <= n; ++k) {
        q.push_back(std::to_string(k) + " + 0");
        a.push_back(std::to_string(k));
    }
    return SheetDocument(code, q, a);
}

void RoundTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would otherwise turn into nested
    // folders.
    std::replace(name.begin(), name.end(), '/', '_');
    profile = std::filesystem::temp_directory_path() / ("factsprint_game_round_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
}

void RoundTest::TearDown() {
    // The world goes before its profile folder, and while the sheets held by the fixture still
    // exist.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    std::filesystem::remove(profile.parent_path(), ec);  // only once it is empty
}

// The profile folder is kept between launches within one test, so a second launch starts from what
// the first one stored there.
void RoundTest::Launch(bool scriptedRandom) {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    app::Options options;
    options.headless = true;
    options.seed = 11;
    options.profile = profile.string();
    app::ConfigureWorld(*world_, options);
    world_->log().ClearSinks();  // quiet: the lines go to the capture sink only
    world_->log().Captured();
    if (scriptedRandom) {
        auto random = std::make_unique<engine::ScriptedRandom>();
        // The world owns the source after the move; this pointer is for scripting draws and ends
        // with that world.
        scripted = random.get();
        world_->SetRandom(std::move(random));
    }
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    audio = backend.get();
    engine::AudioSystem::Install(*world_, std::move(backend));
    // Gives start-up at most 300 frames, five seconds of game time, so a stuck start fails the
    // test instead of hanging it.
    world_->LoadSceneNow(app::FirstScene());
    // Start-up waits for the analytics client before it hands over to the title.
    for (int frame = 0; frame < 300 && scene() != "Title Scene"; ++frame) Step();
    ASSERT_EQ(scene(), "Title Scene") << LogText();
    // The title's components start (a settings panel there writes the round settings).
    Step(2);
}

void RoundTest::Quit() {
    // Saving comes after the shutdown so that preferences written during it are kept too. No world
    // exists afterwards until the next launch.
    world_->Shutdown();
    world_->prefs().Save();
    world_.reset();
}

void RoundTest::Settings(bool useTime, float seconds, int questionLimit) {
    data().useTime = useTime;
    data().maxTimeCount = seconds;
    data().maxQuestionCount = questionLimit;
}

// Finds the mode that lists this very sheet, compared by identity rather than by code, in the
// shipped content, the hand-made modes and the test's own library.
void RoundTest::Play(const engine::Ref<DataSheet>& sheet) {
    ASSERT_TRUE(sheet);
    engine::Ref<GameModeData> mode;
    for (const auto& m : app::Content(world()).gameModes())
        for (const auto& s : m->List)
            if (s == sheet) mode = m;
    for (const auto& m : handMadeModes)
        for (const auto& s : m->List)
            if (s == sheet) mode = engine::Ref<GameModeData>(m.get());
    if (ownSheets)
        for (const auto& m : ownSheets->gameModes())
            for (const auto& s : m->List)
                if (s == sheet) mode = m;
    ASSERT_TRUE(mode);
    data().ChooseGamemode(mode);
    data().ChooseSubGame(sheet, sheet->groupCode);
    // The load, the first frame of the round (every Start), one more for the layout of what
    // those starts showed.
    Step(3);
    ASSERT_EQ(scene(), "Game Scene");
}

void RoundTest::PlayShipped(const std::string& code) { Play(app::Content(world()).SheetByCode(code)); }

void RoundTest::PlayDocument(const nlohmann::json& doc) {
    // Replacing the library drops the sheets of the previous document, so references to them must
    // not be used after this.
    ownSheets = std::make_unique<app::ContentLibrary>(world().log(), nullptr);
    ASSERT_EQ(ownSheets->LoadGameMode(doc, "test"), 0);
    Play(ownSheets->gameModes().back()->List.front());
}

// The sheet and its mode stay in the fixture until the test object is destroyed, because the
// references handed to the game point at them. Moving the unique pointers leaves those addresses
// unchanged. Codes count up: HM-0, HM-1.
void RoundTest::PlayHandMade(std::vector<std::string> questions, std::vector<std::string> answers) {
    auto sheet = std::make_unique<DataSheet>();
    sheet->groupCode = "HM-" + std::to_string(handMade.size());
    sheet->questions = std::move(questions);
    sheet->answers = std::move(answers);
    auto mode = std::make_unique<GameModeData>();
    mode->GameMode = GameMode::Addition;
    mode->List.emplace_back(sheet.get());
    engine::Ref<DataSheet> ref(sheet.get());
    handMade.push_back(std::move(sheet));
    handMadeModes.push_back(std::move(mode));
    Play(ref);
}

void RoundTest::CloseHelp() {
    Tap("Canvas/InstructionsPanel/Go");
    ASSERT_FALSE(panels().gamePaused);
    Step();
}

void RoundTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(kFrame);
}

// Adding a half rounds to the nearest frame: 0.25 s is 15 frames, even if the division lands
// slightly under 15.
void RoundTest::StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

void RoundTest::Tap(const engine::GameObject& go) {
    auto rt = go.GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rt) << go.Path();
    ASSERT_TRUE(go.activeInHierarchy()) << go.Path();
    world_->Service<engine::InputQueue>()->PushTap(rt->screenRect().center());
    Step();
}

void RoundTest::Tap(const std::string& path) {
    engine::GameObject* go = world_->Find(path);
    ASSERT_NE(go, nullptr) << path;
    Tap(*go);
}

void RoundTest::Press(engine::Key key) {
    world_->Service<engine::InputQueue>()->Push(engine::KeyEvent{key, true, false});
    Step();
}

// A missing object or label comes back as a marker naming the path, so a failed comparison shows
// the cause.
std::string RoundTest::Text(const std::string& path) {
    engine::GameObject* go = world_->Find(path);
    if (!go) return "<no " + path + ">";
    auto label = go->GetComponent<engine::Label>();
    return label ? label->text() : "<no label on " + path + ">";
}

std::string RoundTest::Prompt() { return QuestionGenerator::instance.Get()->currentQuestionText(); }

std::vector<DataHandler*> RoundTest::Cards() {
    std::vector<DataHandler*> cards;
    for (engine::GameObject* go : world_->FindGameObjectsWithTag("DHS"))
        if (auto card = go->GetComponent<DataHandler>()) cards.push_back(card);
    return cards;
}

std::vector<std::string> RoundTest::CardTexts() {
    std::vector<std::string> texts;
    for (DataHandler* card : Cards()) texts.push_back(card->thisAnswer->text());
    return texts;
}

// The list names are swapped against their use here: answersList holds the prompts and
// questionsList the card texts. A prompt found at index 4 is answered by questionsList[4]; for a
// repeated prompt the first entry counts.
std::string RoundTest::ExpectedAnswer() {
    const auto& prompts = data().answersList;
    auto it = std::find(prompts.begin(), prompts.end(), Prompt());
    return it == prompts.end() ? std::string("<unknown prompt>") : data().questionsList[it - prompts.begin()];
}

DataHandler* RoundTest::RightCard() {
    const std::string expected = ExpectedAnswer();
    for (DataHandler* card : Cards())
        if (card->thisAnswer->text() == expected) return card;
    // Records the failure without stopping, then hands back the first card so that the caller
    // still has one to tap.
    ADD_FAILURE() << "no card shows " << expected << " for " << Prompt();
    return Cards().front();
}

DataHandler* RoundTest::WrongCard() {
    const std::string expected = ExpectedAnswer();
    for (DataHandler* card : Cards())
        if (card->thisAnswer->text() != expected) return card;
    ADD_FAILURE() << "every card shows " << expected;
    return Cards().front();
}

int RoundTest::Plays(const std::string& clip) const {
    // The space after the clip name keeps a longer name with the same beginning from being
    // counted. Counts start afresh with each launch, which installs a new backend.
    return static_cast<int>(audio->CallsStartingWith("play " + clip + " ").size());
}

std::string RoundTest::LogText() const {
    std::string text;
    for (const auto& e : world_->log().Captured().entries)
        text += std::string(engine::LogLevelName(e.level)) + ": " + e.text + (e.context.empty() ? "" : " (" + e.context + ")") + "\n";
    return text;
}

int RoundTest::Warnings() const {
    return static_cast<int>(world_->log().Captured().Count(engine::LogLevel::Warning));
}

}  // namespace roundtest
