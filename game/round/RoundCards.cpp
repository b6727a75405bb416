/*
 * Runs the question loop: deals entries onto the cards, picks one of them as the prompt and judges
 * each tap against it. An ID is one index into two parallel session lists: questionsList gives the
 * text on a card, answersList the prompt. Target::Start readies the session, has ButtonManager
 * collect the cards, then fills them and draws a prompt, in that order because each step uses what
 * the one before left. A tap lights a lamp, then DataHandler::Check scores it; a right one frees
 * its card, and Target refills it and draws again. _activeQuestionIDs records what is on the table
 * and must stay in step with the cards' assigned flags.
 */
#include "game/round/RoundCards.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/MusicManager.h"
#include "game/core/SingleInstance.h"
#include "game/core/UseData.h"
#include "game/localization/MathsNotation.h"
#include "game/localization/ReadAloud.h"
#include "game/round/AddScore.h"

namespace {
UseData* Session() { return UseData::instance.Get().Get(); }

// An index outside the list, such as the -1 of "no prompt yet", gives the shared empty string. It
// is static so that the returned reference stays valid after the call.
const std::string& TextAt(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : none;
}

void PlayEffect(int slot) {
    if (auto music = MusicManager::instance.Get()) {
        music->sfxIndex = slot;
        music->SfxPlay();
    }
}
}  // namespace

// Without a holder or controller the answer is -1, which matches no dealt card because drawn IDs
// are zero or more.
int CurrentPromptID() {
    auto holder = QuestionGenerator::instance.Get();
    if (!holder || !holder->targetData) return -1;
    return holder->targetData->_activeAnswerID;
}

// ---- Target ----------------------------------------------------------------------------

void Target::Start() {
    UseData* data = Session();
    if (data) {
        data->activityResult = ActivityResult{};
        // The record must exist before the first prompt is drawn: SetNewActiveQuestionID writes
        // the prompt and its answer through this pointer unchecked.
        data->currentQuestionResult = std::make_shared<QuestionResult>();
    }
    startSFX = world().FindWithTag("StartSFX");
    StartRoutine(FadeIn());
    StartRoutine(DestroySFX());
    if (BackgroundImage && data && data->activeGameModeData)
        BackgroundImage->sprite = data->activeGameModeData->BackgroundSprite;

    bool ten = data && data->use10ButtonMode;
    engine::Ref<engine::GameObject> shown = ten ? tenButtonPanel : fiveButtonPanel;
    engine::Ref<engine::GameObject> dropped = ten ? fiveButtonPanel : tenButtonPanel;
    if (dropped) world().Destroy(dropped.Get());
    // The chosen panel has to be active before FillCards runs, since that skips cards that are not
    // active in the hierarchy.
    if (shown) shown->SetActive(true);

    if (auto registry = ButtonManager::instance.Get()) registry->InitaliseButtons();
    FillCards();
    SetNewActiveQuestionID();
}

// Gives each free, active card a random entry whose text is not on the table yet. Cards that are
// still assigned keep theirs, so after a right answer normally just the tapped card is dealt
// again.
void Target::FillCards() {
    UseData* data = Session();
    auto registry = ButtonManager::instance.Get();
    if (!data || !registry) return;
    const auto& cards = data->questionsList;
    const int count = static_cast<int>(cards.size());
    auto& random = world().random();
    // A card whose entry has no prompt is a near miss that is never asked: the last card this
    // call fills must be one that can be asked when no card on the table can be. Every entry of
    // an authored sheet has a prompt, so for those nothing changes.
    auto askable = [&](int id) { return !TextAt(data->answersList, id).empty(); };
    bool canAsk = std::any_of(_activeQuestionIDs.begin(), _activeQuestionIDs.end(), askable);
    auto toFill = [](const engine::Ref<DataHandler>& ref) {
        const DataHandler* c = ref.Get();
        return c && !c->assigned && c->gameObject().activeInHierarchy();
    };
    // Searching from the back finds the last card the loop below will fill, the final chance to
    // deal an entry with a prompt. When one card was freed, it is that last card.
    auto lastToFill = std::find_if(registry->AnswerDataHandlers.rbegin(), registry->AnswerDataHandlers.rend(), toFill);
    const DataHandler* last = lastToFill == registry->AnswerDataHandlers.rend() ? nullptr : lastToFill->Get();
    for (auto& ref : registry->AnswerDataHandlers) {
        DataHandler* card = ref.Get();
        // A card taken off the table for want of answers stays off.
        if (!card || card->assigned || !card->gameObject().activeInHierarchy()) continue;
        const bool mustAsk = card == last && !canAsk;
        // A text already on the table cannot join it again, under any ID. A sheet with fewer
        // different texts than cards would make this search endless: give up on the card after
        // a bounded number of draws and leave it off the table.
        int drawn = -1;
        // An empty list allows no draw at all, so each free card is taken off the table. The drawn
        // number is used as an index unchecked, which relies on Range leaving out its upper bound.
        for (int attempt = 0; attempt < kMaxDrawsPerCard && count > 0; ++attempt) {
            int a = random.Range(0, count);
            // Texts are compared, not IDs. With the texts 6, 8, 6 and ID 0 on the table, ID 2 is
            // refused as well as ID 0, and only ID 1 can be dealt.
            bool onTable = std::any_of(_activeQuestionIDs.begin(), _activeQuestionIDs.end(),
                                       [&](int id) { return cards[a] == cards[id]; });
            if (!onTable && (!mustAsk || askable(a))) {
                drawn = a;
                break;
            }
        }
        if (drawn < 0) {
            world().log().Warning("No answer left that is not on the table already; card '" + card->gameObject().name() +
                                  "' stays empty");
            card->gameObject().SetActive(false);
            continue;
        }
        _activeQuestionIDs.push_back(drawn);
        canAsk = canAsk || askable(drawn);
        card->assigned = true;
        // AssignAnswer looks the text up by qID, so the ID has to be stored first.
        card->qID = drawn;
        card->AssignAnswer();
    }
}

// Draws until an ID passes, then shows the prompt and writes it to the current record.
// _activeAnswerID still holds the question just answered, so that one is passed over even if
// FillCards has dealt it again. With an empty table the old prompt stays.
void Target::SetNewActiveQuestionID() {
    UseData* data = Session();
    if (!data || _activeQuestionIDs.empty()) return;
    const int n = static_cast<int>(_activeQuestionIDs.size());
    // The prompt never repeats the one just answered; with a single fact on the table there is
    // no other to choose, so that one stays.
    // Near misses (entries without a prompt) are never asked while a fact is on the table.
    auto askable = [&](int id) { return !TextAt(data->answersList, id).empty(); };
    const bool canAsk = std::any_of(_activeQuestionIDs.begin(), _activeQuestionIDs.end(), askable);
    auto allowed = [&](int id) { return !canAsk || askable(id); };
    bool another = std::any_of(_activeQuestionIDs.begin(), _activeQuestionIDs.end(),
                               [&](int id) { return id != _activeAnswerID && allowed(id); });
    int k = world().random().Range(0, n);
    // The loop can end because `another` is true only if some ID passes both tests; otherwise just
    // the prompt test applies. With 4, 7 and 9 on the table, 7 just answered and 9 lacking a
    // prompt, only 4 gets through.
    while ((another && _activeQuestionIDs[k] == _activeAnswerID) || !allowed(_activeQuestionIDs[k]))
        k = world().random().Range(0, n);
    _activeAnswerID = _activeQuestionIDs[k];
    const std::string& prompt = TextAt(data->answersList, _activeAnswerID);
    if (auto holder = QuestionGenerator::instance.Get()) holder->SetQuestionText(prompt);
    data->currentQuestionResult->SetQuestionName(prompt);
    data->currentQuestionResult->SetCorrectAnswer(TextAt(data->questionsList, _activeAnswerID));
}

// The clock calls this when time runs out, to file the question still open at that moment.
void Target::EndGame() {
    if (UseData* data = Session()) data->activityResult.AddResult();
}

engine::Routine Target::FadeIn() {
    co_await engine::WaitSeconds(1.0f);
    if (fadeIn) fadeIn->SetActive(false);
}

engine::Routine Target::DestroySFX() {
    co_await engine::WaitSeconds(2.0f);
    if (startSFX) world().Destroy(startSFX.Get());
}

// ---- DataHandler -----------------------------------------------------------------------

void DataHandler::Init() {
    // Runs once per card, from ButtonManager::InitaliseButtons; a further call would add the tap
    // listener again.
    button = gameObject().GetComponent<engine::Button>();
    if (button) button->onClick.AddListener(this, &DataHandler::OnTapped);
}

// The order matters: the lights and the scoring both judge the prompt shown at the tap, since
// only Check can draw a new one.
void DataHandler::OnTapped() {
    IsPressed();
    if (auto registry = ButtonManager::instance.Get()) registry->CheckAnswer(qID);
    Check();
}

void DataHandler::Start() {
    ScoreIniFalse();
    anim = gameObject().GetComponent<engine::Animator>();
    // Writes the text for whatever qID holds now. If Target deals this card later, FillCards calls
    // AssignAnswer again, so either order of the two Start calls ends with the right text.
    AssignAnswer();
    UseData* data = Session();
    if (data && data->currentList) {
        const GameModeData& mode = *data->currentList;
        if (background) background->color = mode.PrimaryColour;
        if (foreground) foreground->color = mode.PrimaryColour;
        if (ButtonImage) ButtonImage->color = mode.SecondaryColour;
    }
}

void DataHandler::AssignAnswer() {
    UseData* data = Session();
    if (thisAnswer && data) thisAnswer->SetText(ShowMaths(world(), TextAt(data->questionsList, qID)));
}

void DataHandler::Check() {
    UseData* data = Session();
    if (!data) return;
    if (qID == CurrentPromptID()) {
        if (targetData) {
            // The answered ID leaves the table first, so FillCards may deal its text again and the
            // next prompt is chosen from what is really on the cards.
            auto& ids = targetData->_activeQuestionIDs;
            if (auto it = std::find(ids.begin(), ids.end(), qID); it != ids.end()) ids.erase(it);
        }
        if (scoreSys) {
            scoreSys->IncreaseScore();
            scoreSys->streak = true;
        }
        // Started after IncreaseScore, so the pop-up reads the multiplier as this answer left it;
        // a multiplier of 3 shows "+3".
        StartRoutine(ScorePopUpButton());
        ++data->tempNumRight;
        PlayEffect(2);
        data->IncrementQuestionCount();
        // The content's own text: the review writes it in the notation of the moment it is shown.
        data->currentQuestionResult->AddAttempt(TextAt(data->questionsList, qID));
        // Filing has to come before NewQuestion, which writes the next prompt and answer into
        // currentQuestionResult.
        data->activityResult.AddResult();
        NewQuestion();
    } else {
        // A wrong tap leaves the prompt and the card as they are, so the player can try again and
        // further taps add to the same record.
        if (scoreSys) {
            scoreSys->streak = false;
            scoreSys->streakFail = true;
        }
        ++data->tempNumWrong;
        PlayEffect(3);
        data->currentQuestionResult->AddAttempt(TextAt(data->questionsList, qID));
    }
}

void DataHandler::NewQuestion() {
    assigned = false;
    if (targetData) {
        // Filling comes before drawing, so the newly dealt entry can itself be the next prompt.
        // Clearing `assigned` above is what lets FillCards pick this card.
        targetData->FillCards();
        targetData->SetNewActiveQuestionID();
    }
}

void DataHandler::IsPressed() {
    // The flag stays set until ResetOnDelay clears it, and only a right answer starts that. A
    // wrongly tapped card therefore stays held until the question is solved.
    if (anim) anim->SetBool("Trigger", true);
}

void DataHandler::ResetButton() { StartRoutine(ResetOnDelay()); }

void DataHandler::ScoreIniFalse() {
    if (scoreIndicator) scoreIndicator->SetActive(false);
}

engine::Routine DataHandler::ResetOnDelay() {
    co_await engine::WaitSeconds(0.2f);
    if (anim) anim->SetBool("Trigger", false);
}

engine::Routine DataHandler::ScorePopUpButton() {
    if (scoreIndicator) {
        scoreIndicator->SetActive(true);
        if (auto label = scoreIndicator->GetComponentInChildren<engine::Label>(true))
            label->SetText("+" + std::to_string(AddScore::multiplier.Get()));
    }
    co_await engine::WaitSeconds(0.75f);
    if (scoreIndicator) scoreIndicator->SetActive(false);
}

// ---- ButtonManager ---------------------------------------------------------------------

void ButtonManager::Awake() { RegisterOrDestroy(*this, instance); }

// Appends to AnswerDataHandlers without clearing it, so it is meant to run once per round. The
// order found here is the order in which FillCards deals and the index AnswerFeel uses for its
// faces.
void ButtonManager::InitaliseButtons() {
    LightsOff();
    for (engine::GameObject* go : world().FindGameObjectsWithTag("DHS")) {
        auto card = go->GetComponent<DataHandler>();
        if (!card) continue;
        card->Init();
        AnswerDataHandlers.emplace_back(card);
    }
}

// Judges the tap for the lights and the card reset only; the score is DataHandler::Check's work.
void ButtonManager::CheckAnswer(int quId) {
    if (quId != CurrentPromptID()) {
        StartRoutine(WrongLight());
    } else {
        StartRoutine(ResetButtons());
        StartRoutine(RightLight());
    }
}

void ButtonManager::LightsOff() {
    if (rightGO) rightGO->SetActive(false);
    if (wrongGO) wrongGO->SetActive(false);
}

void ButtonManager::RightOn() {
    if (rightGO) rightGO->SetActive(true);
    if (wrongGO) wrongGO->SetActive(false);
}

void ButtonManager::WrongOn() {
    if (rightGO) rightGO->SetActive(false);
    if (wrongGO) wrongGO->SetActive(true);
}

engine::Routine ButtonManager::RightLight() {
    RightOn();
    co_await engine::WaitSeconds(1.0f);
    // Puts out only its own light, so a wrong light lit during this second is not cut short here.
    if (rightGO) rightGO->SetActive(false);
}

engine::Routine ButtonManager::WrongLight() {
    WrongOn();
    co_await engine::WaitSeconds(1.0f);
    if (wrongGO) wrongGO->SetActive(false);
}

// Goes through all the cards, not just the tapped one, because earlier wrong taps may still be
// held. Each lets go 0.2 seconds after ResetButton, well before the buttons are made interactable
// at 0.8.
engine::Routine ButtonManager::ResetButtons() {
    for (int i = 0; i < 4; ++i) co_await engine::WaitEndOfFrame();
    for (auto& card : AnswerDataHandlers)
        if (card && card->gameObject().activeInHierarchy()) card->ResetButton();
    co_await engine::WaitSeconds(0.8f);
    for (auto& card : AnswerDataHandlers)
        if (card && card->button) card->button->SetInteractable(true);
}

// ---- QuestionGenerator, AnswerDisplay --------------------------------------------------

void QuestionGenerator::Awake() { RegisterOrDestroy(*this, instance); }

void QuestionGenerator::SetQuestionText(const std::string& _answer) {
    // Keeps the content's own text rather than the label's, so SayPrompt can read it again when
    // the round resumes.
    prompt_ = _answer;
    if (questionText) questionText->SetText(ShowMaths(world(), _answer));
    // A paused round (the help panel at the start) says the prompt when it resumes.
    if (world().time().timeScale > 0.0f) SayPrompt();
}

void QuestionGenerator::SayPrompt() {
    if (!prompt_.empty()) ReadAloud::SayPrompt(world(), prompt_);
}

// Returns the text in the notation shown, which can differ from prompt_, or an empty string
// without a label.
std::string QuestionGenerator::currentQuestionText() const { return questionText ? questionText->text() : std::string(); }

void AnswerDisplay::Start() {
    if (answerToDisplay) answerToDisplay->SetActive(true);
}

// Lasts only if called after Start, which shows the object again.
void AnswerDisplay::HideAnswer() {
    if (answerToDisplay) answerToDisplay->SetActive(false);
}
