#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/popups/OptionButton.h"
#include "game/popups/OptionData.h"
#include "game/popups/PopUp.h"

namespace VantrePopupManager {

// The adult check: a small random challenge on option buttons, then the validate button.
// Success runs OnUnlockSuccessful and leaves the popup as it is; failure shakes the panel
// (trigger "Play" of FailAnimator), runs OnUnlockFailed and sets a new challenge. There is no
// limit on attempts. The close button closes the popup without running either call-back.
//
// This form shows a sequence of option texts: each named button is to be tapped twice, in order.
class ParentLockPopup : public PopUp {
public:
    static constexpr int PlayTrigger = engine::Animator::StringToHash("Play");

    std::function<void()> OnUnlockSuccessful;
    std::function<void()> OnUnlockFailed;

    // Set by the template.
    std::vector<OptionDisplayText> options;
    engine::Prefab<OptionButton> optionButtonTemplate;
    engine::Ref<engine::GameObject> optionButtonHolder;
    engine::Ref<engine::Label> headerTextObject;
    engine::Ref<engine::Label> desiredInputInstructionTextObject;
    engine::Ref<engine::Label> desiredInputTextObject;
    engine::Ref<engine::Label> validateInputTextObject;  // optional
    engine::Ref<engine::Button> validateInputButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Animator> FailAnimator;
    // What each of the popup's texts (written in English here) reads as on screen; unset, the
    // English text itself. The app passes the player's language.
    std::function<std::string(const std::string&)> TextFor;

protected:
    void Start() override;
    void OnDestroy() override;

    virtual void SetupOptionButtons();
    virtual void ShowNewDesiredInput();
    virtual bool IsUserInputValid();
    virtual void ResetUserInput();
    virtual void SetDesiredInputSequenceText();

    void GenerateOptionButtons(const std::vector<OptionData>& data);
    std::string Shown(const std::string& english) const { return TextFor ? TextFor(english) : english; }

    std::string KPanelHeaderText = "Are you an adult?";
    std::string KDesiredInputText = "Double tap the buttons in the following order: ";
    int KDesiredInputSequenceLength = 3;
    int KNumberOfTapsPerInput = 2;

    std::vector<OptionData> _availableOptions;
    std::vector<int> _userInputSequence;

private:
    void SetupDisplayText();
    void SetHeaderText();
    void SetDesiredInputInstructionText();
    void SetValidateButtonText();
    void SetupCloseButtonListener();
    void SetupValidateButtonListener();
    void HandleCloseButtonClicked();
    void HandleValidateButtonClicked();
    void HandleOptionSelected(const OptionData& option);
    bool HasUserEnteredMinimumNumberOfInputs() const;
    void EnableValidation();
    std::vector<OptionData> GenerateDesiredInputSequence(const std::vector<OptionData>& data);
    void RaiseOnUnlockSuccessfulEvent();
    void RaiseOnUnlockFailEvent();

    std::string KDesiredInputSeparator = ", ";
    std::string KValidateButtonText = "Confirm";
    std::vector<OptionData> _desiredInputSequence;
};

// The multiplication form: ten buttons hold the multiples of TimesTable in shuffled order, the
// challenge is one product of that table, and the first tap is the answer.
class MultiplicationParentLockPopup : public ParentLockPopup {
public:
    // Set by the template when another table is wanted.
    int TimesTable = 6;

protected:
    void Start() override;
    void SetupOptionButtons() override;
    void ShowNewDesiredInput() override;
    bool IsUserInputValid() override;

private:
    void GenerateAnswers();

    int Answer = 0;
};

}  // namespace VantrePopupManager
