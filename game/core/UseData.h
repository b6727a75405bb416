/*
 * Holds what the scenes share while the player moves from mode to sheet to round. ChooseGamemode
 * and ChooseSubGame fill the derived members (currentList, the two text lists, use10ButtonMode),
 * GameManager::LoadGameScene clears the counters, and IncrementQuestionCount advances the question
 * counter. The members are public, so other code can read and set them directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"
#include "game/core/ActivityResult.h"
#include "game/core/DataSheet.h"
#include "game/core/GameMode.h"
#include "game/core/GameModeData.h"

// The session state: the player's choices, the round settings, the chosen sheet's lists and the
// round in progress. One persistent instance serves every scene.
class UseData : public engine::Component {
public:
    static inline engine::WorldStatic<engine::Ref<UseData>> instance;

    int tempNumRight = 0;
    int tempNumWrong = 0;
    // Set by ChooseSubGame from the number of card texts: true from ten upwards.
    bool use10ButtonMode = false;
    engine::Ref<DataSheet> activeDataSheet;
    std::string activeDataCode = "AA-00";
    std::vector<engine::Ref<GameModeData>> dataSheetLists;
    // Found by ChooseGamemode: the entry of dataSheetLists with the chosen mode's value, empty
    // when there is none.
    engine::Ref<GameModeData> currentList;
    AppMode activeAppMode = AppMode::PlayByTopic;
    engine::Ref<GameModeData> activeGameModeData;
    ActivityResult activityResult;
    // Starts non-null, and AddResult replaces it with a new record rather than clearing it.
    std::shared_ptr<QuestionResult> currentQuestionResult = std::make_shared<QuestionResult>();
    // The names cross over: answersList holds the prompts, questionsList the card texts.
    std::vector<std::string> answersList;
    std::vector<std::string> questionsList;
    std::string tempTotScore;
    float maxTimeCount = 60.0f;
    bool useTime = true;
    int maxQuestionCount = 1000;
    int currentQuestionCount = 0;

    void SetAppMode(AppMode appMode) { activeAppMode = appMode; }
    AppMode GetAppMode() const { return activeAppMode; }
    // Unlike ChooseGamemode, this leaves currentList as it was.
    void SetGameMode(const engine::Ref<GameModeData>& gameModeData) { activeGameModeData = gameModeData; }
    engine::Ref<GameModeData> GetGameModeData() const { return activeGameModeData; }

    void ChooseGamemode(const engine::Ref<GameModeData>& gameModeData);
    void ChooseSubGame(const engine::Ref<DataSheet>& dataSheet, const std::string& subGameCode);
    void IncrementQuestionCount();

protected:
    void Awake() override;

private:
    engine::Ref<GameModeData> GetDataSheetList() const;
};
