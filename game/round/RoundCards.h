#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class AddScore;
class DataHandler;

// The round controller: sets the round up, keeps the facts on the table and the current prompt.
class Target : public engine::Component {
public:
    engine::Ref<engine::GameObject> fiveButtonPanel;
    engine::Ref<engine::GameObject> tenButtonPanel;
    engine::Ref<engine::Image> BackgroundImage;
    engine::Ref<engine::GameObject> fadeIn;
    engine::Ref<engine::GameObject> startSFX;
    std::vector<int> _activeQuestionIDs;
    int _activeAnswerID = -1;

    void FillCards();
    void SetNewActiveQuestionID();
    void EndGame();

    // Draws per card before FillCards gives up on it when no answer text is left that is not
    // on the table already (a sheet with too few different answers).
    static constexpr int kMaxDrawsPerCard = 1000;

protected:
    void Start() override;

private:
    engine::Routine FadeIn();
    engine::Routine DestroySFX();
};

// One answer card.
class DataHandler : public engine::Component {
public:
    int qID = 0;
    engine::Ref<engine::Label> thisAnswer;
    engine::Ref<Target> targetData;
    engine::Ref<AddScore> scoreSys;
    engine::Ref<engine::GameObject> scoreIndicator;
    engine::Ref<engine::Animator> anim;
    bool assigned = false;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> ButtonImage;
    engine::Ref<engine::Image> foreground;
    engine::Ref<engine::Button> button;

    void Init();
    void AssignAnswer();
    void Check();
    void NewQuestion();
    void IsPressed();
    void ResetButton();
    void ScoreIniFalse();

protected:
    void Start() override;

private:
    void OnTapped();
    engine::Routine ResetOnDelay();
    engine::Routine ScorePopUpButton();
    friend class ButtonManager;
};

// The card registry: collects the cards, drives the right and wrong lights, resets the cards.
class ButtonManager : public engine::Component {
public:
    static inline engine::WorldStatic<engine::Ref<ButtonManager>> instance;

    std::vector<engine::Ref<DataHandler>> AnswerDataHandlers;
    engine::Ref<engine::GameObject> rightGO;
    engine::Ref<engine::GameObject> wrongGO;

    void InitaliseButtons();
    void CheckAnswer(int quId);
    void ButtonClicked(int quId) { CheckAnswer(quId); }
    void LightsOff();
    void RightOn();
    void WrongOn();

protected:
    void Awake() override;

private:
    engine::Routine RightLight();
    engine::Routine WrongLight();
    engine::Routine ResetButtons();
};

// Holds the prompt label and leads to the round controller.
class QuestionGenerator : public engine::Component {
public:
    static inline engine::WorldStatic<engine::Ref<QuestionGenerator>> instance;

    engine::Ref<engine::Label> questionText;
    engine::Ref<Target> targetData;

    // `_answer` is the prompt as the content writes it; the label shows it in the current
    // language's notation, and the voice reads it when reading aloud is on.
    void SetQuestionText(const std::string& _answer);
    // The text the label shows.
    std::string currentQuestionText() const;
    // Reads the current prompt aloud again.
    void SayPrompt();

protected:
    void Awake() override;

private:
    std::string prompt_;
};

// Shows an object when first shown and hides it on request.
class AnswerDisplay : public engine::Component {
public:
    engine::Ref<engine::GameObject> answerToDisplay;
    void HideAnswer();

protected:
    void Start() override;
};

// The prompt ID the cards compare against: the current prompt of the prompt holder's controller.
int CurrentPromptID();
