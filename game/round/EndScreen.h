#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/localization/LocalizedString.h"

class QuestionResult;

// Closes a round: the result sentence, the score, the end effect, one completed round counted.
class EndGame : public engine::Component {
public:
    int questionsRight = 0;
    int questionsAsked = 0;
    engine::Ref<engine::GameObject> endText;
    engine::Ref<engine::Label> endText1;
    engine::Ref<engine::Image> BackgroundImage;
    std::string totalScore;
    // "{0} facts are now secure!" in the plural forms a language has: one, few (Polish 2 to 4)
    // and many (every other count).
    LocalizedString secureOne;
    LocalizedString secureFew;
    LocalizedString secureMany;
    // How many facts the round just played made secure; none when empty.
    std::function<int()> factsMadeSecure;

    // The line under the result sentence for `count` facts made secure; "" for none.
    std::string SecureLine(int count) const;

protected:
    void Start() override;

private:
    void BackGround();
    void GetPlayerStats();
    void SetPlayerStats();
    void PlaySound();
};

// One row of the review list.
class ResultsButton : public engine::Component {
public:
    engine::Ref<engine::Label> QuestionName;
    engine::Ref<engine::Label> CorrectAnswer;
    engine::Ref<engine::Label> Attempts;

    void Init(const QuestionResult& questionResult);
};

// The review panel listing every filed question of the round.
class ResultsScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> ResultsPanel;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Prefab<ResultsButton> ResultsButtonTemplate;
    engine::Ref<engine::GameObject> ResultsContent;

    void Open();
    void Close();

protected:
    void Awake() override;
    void Start() override;

private:
    void InitResults();
};
