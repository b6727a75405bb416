/*
 * Records the choices that lead to a round and counts its questions. ChooseSubGame copies the
 * chosen sheet's texts and starts the round through GameManager, and IncrementQuestionCount
 * requests the end scene at the limit. ActivityResult::AddResult files the current question's
 * record in its own list.
 */
#include "game/core/UseData.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"

void UseData::Awake() {
    if (instance.Get()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<UseData>(this);
    gameObject().MarkPersistent();
}

void UseData::ChooseGamemode(const engine::Ref<GameModeData>& gameModeData) {
    activeGameModeData = gameModeData;
    currentList = GetDataSheetList();
}

// Matches by mode value, not by object, and the first match wins; empty when nothing is chosen or
// no entry has that mode.
engine::Ref<GameModeData> UseData::GetDataSheetList() const {
    const GameModeData* chosen = activeGameModeData.Get();
    if (!chosen) return {};
    for (const auto& entry : dataSheetLists)
        if (entry && entry->GameMode == chosen->GameMode) return entry;
    return {};
}

void UseData::ChooseSubGame(const engine::Ref<DataSheet>& dataSheet, const std::string& subGameCode) {
    questionsList.clear();
    answersList.clear();
    activeDataSheet = dataSheet;
    activeDataCode = subGameCode;
    if (const DataSheet* sheet = dataSheet.Get()) {
        questionsList.insert(questionsList.end(), sheet->answers.begin(), sheet->answers.end());
        answersList.insert(answersList.end(), sheet->questions.begin(), sheet->questions.end());
    }
    // 9 card texts give false, 10 give true.
    use10ButtonMode = questionsList.size() > 9;
    if (auto gm = GameManager::instance.Get()) gm->LoadGameScene();
}

void UseData::IncrementQuestionCount() {
    ++currentQuestionCount;
    // Counted first, then compared: with a limit of 1000 the 1000th call requests the end scene.
    if (currentQuestionCount >= maxQuestionCount) world().scenes().LoadScene("End Scene");
}

void ActivityResult::AddResult() {
    UseData* data = UseData::instance.Get().Get();
    if (!data) return;
    Results.push_back(data->currentQuestionResult);
    // The next question gets a fresh record, so nothing from this one carries over.
    data->currentQuestionResult = std::make_shared<QuestionResult>();
}
