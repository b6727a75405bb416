/*
 * Shows how the round went: the score, the sentence with right and asked counts, and a list of the
 * questions with their attempts. EndGame copies the round's figures out of UseData and then builds
 * its texts from those copies. ResultsScreen makes one ResultsButton row per question result when
 * it starts and afterwards only shows or hides the panel.
 */
#include "game/round/EndScreen.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/core/MusicManager.h"
#include "game/core/UseData.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/GameTexts.h"
#include "game/localization/MathsNotation.h"
#include "game/telemetry/ReviewPromptManager.h"

void EndGame::Start() {
    world().time().timeScale = 1.0f;
    BackGround();
    // Has to run before SetPlayerStats, which reads only the fields filled here.
    GetPlayerStats();
    SetPlayerStats();
    PlaySound();
    if (auto reviews = ReviewPromptManager::Instance())
        reviews->TriggerReviewByNavigationCount(AppReviewPromptData::NumberOfRoundsCompletedPromptKey,
                                                AppReviewPromptData::NumberOfRoundsCompletedForPrompt, true);
}

void EndGame::BackGround() {
    auto data = UseData::instance.Get();
    if (BackgroundImage && data && data->activeGameModeData)
        BackgroundImage->sprite = data->activeGameModeData->BackgroundSprite;
}

void EndGame::GetPlayerStats() {
    auto data = UseData::instance.Get();
    if (!data) return;
    totalScore = data->tempTotScore;
    // Counts judged taps, not different questions: a prompt answered wrong once and then right
    // adds 2 here and 1 to questionsRight.
    questionsAsked = data->tempNumRight + data->tempNumWrong;
    questionsRight = data->tempNumRight;
}

namespace {

enum class Plural { One, Few, Many };

// Only the counts from 1 up are ever shown.
Plural PluralOf(const std::string& language, int n) {
    if (n == 1) return Plural::One;
    // Polish uses the Few form for numbers ending in 2, 3 or 4, except those ending in 12, 13 or
    // 14: 3 and 22 are Few, while 5, 13, 21 and 112 are Many. Other languages use only One and
    // Many.
    if (language == "Polski" && n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return Plural::Few;
    return Plural::Many;
}

}  // namespace

// An empty result means there is no line to show, either because no fact became secure or because
// the chosen text has no translations attached.
std::string EndGame::SecureLine(int count) const {
    if (count <= 0) return {};
    auto manager = LocalizationManager::Instance();
    const std::string language = manager ? manager->CurrentLanguage : std::string();
    const Plural form = PluralOf(language, count);
    const LocalizedString& text = form == Plural::One ? secureOne : form == Plural::Few ? secureFew : secureMany;
    if (!text.Localizations) return {};
    const std::string pattern = text.GetString();
    // The pattern is translated text known only at run time, so a malformed placeholder shows up
    // as an exception here. The raw pattern is shown then, and the rest of the screen still gets
    // its texts.
    try {
        return fmt::format(fmt::runtime(pattern), count);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

void EndGame::SetPlayerStats() {
    std::string sentence = FillIn(LocalText(world(), "end.sentence",
                                            "You got <color=blue><b>{0}</b></color> out of <color=blue><b>{1}</b></color> correct"),
                                  {std::to_string(questionsRight), std::to_string(questionsAsked)});
    // The callback is optional; without one the count is 0 and the sentence stays on its own.
    const std::string secure = SecureLine(factsMadeSecure ? factsMadeSecure() : 0);
    if (!secure.empty()) sentence += "\n" + secure;
    if (endText1) endText1->SetText(sentence);
    if (endText)
        if (auto label = endText->GetComponent<engine::Label>()) label->SetText(totalScore);
}

void EndGame::PlaySound() {
    auto music = MusicManager::instance.Get();
    if (!music) return;
    music->StopMusic();
    music->sfxIndex = 4;
    music->SfxPlay();
}

void ResultsButton::Init(const QuestionResult& questionResult) {
    if (QuestionName) QuestionName->SetText(ShowMaths(world(), questionResult.QuestionName()));
    if (CorrectAnswer) CorrectAnswer->SetText(ShowMaths(world(), questionResult.CorrectAnswer()));
    // Attempts keep the order they were made in, so a prompt missed twice may read "54, 63, 56"
    // with the right answer last.
    std::string joined;
    for (std::size_t i = 0; i < questionResult.Attempts().size(); ++i) {
        // A semicolon where the decimal comma would make "0,5, 1,5" unreadable.
        if (i > 0) joined += NotationFor(world(), CurrentLanguageName()).decimalSeparator == "," ? "; " : ", ";
        joined += ShowMaths(world(), questionResult.Attempts()[i]);
    }
    if (Attempts) Attempts->SetText(joined);
}

void ResultsScreen::Awake() {
    // Starts the screen with the panel hidden, whatever state the scene gives it.
    Close();
    if (CloseButton) CloseButton->onClick.AddListener(this, &ResultsScreen::Close);
}

void ResultsScreen::Start() { InitResults(); }

// Rows are added and never cleared, so this must run once per screen; a second call would list the
// results twice.
void ResultsScreen::InitResults() {
    auto data = UseData::instance.Get();
    if (!data || !ResultsContent || !ResultsButtonTemplate) return;
    for (const auto& result : data->activityResult.Results) {
        ResultsButton* row = ResultsButtonTemplate.Instantiate(ResultsContent.Get());
        if (row && result) row->Init(*result);
    }
}

void ResultsScreen::Open() {
    if (ResultsPanel) ResultsPanel->SetActive(true);
    // Each opening puts the list back to the same position, wherever it was scrolled to before.
    if (ScrollRect) ScrollRect->SetNormalizedPosition({0.0f, 1.0f});
}

void ResultsScreen::Close() {
    if (ResultsPanel) ResultsPanel->SetActive(false);
}
