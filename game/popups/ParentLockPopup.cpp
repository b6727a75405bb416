/*
 * Runs an adult check: option taps are collected and compared with a random challenge when the
 * validate button is clicked. Start wires the buttons, builds the options and sets the first
 * challenge; each tap then appends an ID to _userInputSequence, and enough of them turn the
 * validate button on. A wrong answer clears the taps and sets another challenge. The
 * multiplication form keeps this flow but overrides how options are built, the question is posed
 * and the answer is judged.
 */
#include "game/popups/ParentLockPopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/ListExtensionMethods.h"
#include "game/popups/PopUpManager.h"

namespace VantrePopupManager {

// The options must exist before ShowNewDesiredInput, which in this form draws the sequence from
// _availableOptions.
void ParentLockPopup::Start() {
    PopUp::Start();
    SetupCloseButtonListener();
    SetupValidateButtonListener();
    SetupDisplayText();
    SetupOptionButtons();
    ResetUserInput();
    ShowNewDesiredInput();
}

void ParentLockPopup::OnDestroy() {
    OnUnlockSuccessful = nullptr;
    OnUnlockFailed = nullptr;
}

void ParentLockPopup::SetupDisplayText() {
    SetHeaderText();
    SetDesiredInputInstructionText();
    SetValidateButtonText();
}

void ParentLockPopup::SetHeaderText() {
    if (headerTextObject) headerTextObject->SetText(Shown(KPanelHeaderText));
}

void ParentLockPopup::SetDesiredInputInstructionText() {
    if (desiredInputInstructionTextObject) desiredInputInstructionTextObject->SetText(Shown(KDesiredInputText));
}

void ParentLockPopup::SetValidateButtonText() {
    if (validateInputTextObject) validateInputTextObject->SetText(Shown(KValidateButtonText));
}

void ParentLockPopup::SetupCloseButtonListener() {
    if (closeButton) closeButton->onClick.AddListener(this, &ParentLockPopup::HandleCloseButtonClicked);
}

void ParentLockPopup::SetupValidateButtonListener() {
    if (validateInputButton) validateInputButton->onClick.AddListener(this, &ParentLockPopup::HandleValidateButtonClicked);
}

void ParentLockPopup::SetupOptionButtons() {
    _availableOptions = OptionDataGenerator::GetGeneratedOptions(options);
    GenerateOptionButtons(_availableOptions);
}

void ParentLockPopup::GenerateOptionButtons(const std::vector<OptionData>& data) {
    // The button's call-back checks this reference first, so a tap arriving after the popup is
    // destroyed does nothing.
    engine::Ref<ParentLockPopup> self(this);
    for (const OptionData& option : data) {
        OptionButton* button = optionButtonTemplate.Instantiate(world(), optionButtonHolder.Get());
        if (!button) continue;
        button->SetupButton(option, [self](OptionData tapped) {
            if (self) self->HandleOptionSelected(tapped);
        });
    }
}

void ParentLockPopup::ResetUserInput() {
    _userInputSequence.clear();
    if (validateInputButton) validateInputButton->SetInteractable(false);
}

void ParentLockPopup::ShowNewDesiredInput() {
    _desiredInputSequence = GenerateDesiredInputSequence(_availableOptions);
    SetDesiredInputSequenceText();
}

std::vector<OptionData> ParentLockPopup::GenerateDesiredInputSequence(const std::vector<OptionData>& data) {
    std::vector<OptionData> sequence;
    if (data.empty()) {
        // Nothing to draw from: no challenge, so the validate button never becomes usable.
        world().log().Warning("ParentLockPopup: there are no options to build a challenge from", &gameObject());
        return sequence;
    }
    const int count = static_cast<int>(data.size());
    for (int draw = 0; draw < KDesiredInputSequenceLength; ++draw) {
        // Draws are independent, so an option can repeat: A, A, B at two taps each becomes A A A A
        // B B. The clamp keeps the index between 0 and count - 1.
        const OptionData& option = data[static_cast<std::size_t>(std::clamp(world().random().Range(0, count), 0, count - 1))];
        for (int tap = 0; tap < KNumberOfTapsPerInput; ++tap) sequence.push_back(option);
    }
    return sequence;
}

void ParentLockPopup::SetDesiredInputSequenceText() {
    std::string text;
    // Each draw fills KNumberOfTapsPerInput entries, so this step names it once: three draws of
    // two taps read entries 0, 2 and 4. The floor of 1 keeps the loop advancing if the tap count
    // is 0.
    const std::size_t step = static_cast<std::size_t>(std::max(1, KNumberOfTapsPerInput));
    for (std::size_t i = 0; i < _desiredInputSequence.size(); i += step) {
        if (i > 0) text += KDesiredInputSeparator;
        text += _desiredInputSequence[i].DisplayInstructionValue();
    }
    if (desiredInputTextObject) desiredInputTextObject->SetText(text);
}

void ParentLockPopup::HandleOptionSelected(const OptionData& option) {
    // Taps past the minimum are recorded too: when six are wanted, a seventh makes the base check
    // fail on length.
    _userInputSequence.push_back(option.OptionID());
    if (HasUserEnteredMinimumNumberOfInputs()) EnableValidation();
}

bool ParentLockPopup::HasUserEnteredMinimumNumberOfInputs() const {
    return static_cast<int>(_userInputSequence.size()) >= KDesiredInputSequenceLength * KNumberOfTapsPerInput;
}

void ParentLockPopup::EnableValidation() {
    if (validateInputButton) validateInputButton->SetInteractable(true);
}

bool ParentLockPopup::IsUserInputValid() {
    if (_userInputSequence.size() != _desiredInputSequence.size()) return false;
    for (std::size_t i = 0; i < _userInputSequence.size(); ++i)
        if (_userInputSequence[i] != _desiredInputSequence[i].OptionID()) return false;
    return true;
}

void ParentLockPopup::HandleValidateButtonClicked() {
    if (IsUserInputValid()) {
        RaiseOnUnlockSuccessfulEvent();
        return;
    }
    RaiseOnUnlockFailEvent();
    // The old taps go before the new challenge appears, so they cannot count towards it.
    ResetUserInput();
    ShowNewDesiredInput();
}

void ParentLockPopup::HandleCloseButtonClicked() {
    // The popup lives on until its closing animation ends, so the entered taps are dropped at
    // once.
    ResetUserInput();
    if (auto manager = PopUpManager::Instance()) manager->Close(this);
}

// The call-backs run from copies: one that cleans the popup away empties the fields meanwhile.
void ParentLockPopup::RaiseOnUnlockSuccessfulEvent() {
    if (auto action = OnUnlockSuccessful) action();
}

void ParentLockPopup::RaiseOnUnlockFailEvent() {
    if (FailAnimator) FailAnimator->SetTrigger(PlayTrigger);
    if (auto action = OnUnlockFailed) action();
}

// ---- multiplication form ------------------------------------------------------------------

void MultiplicationParentLockPopup::Start() {
    // The base Start shows these texts, so they are set before it runs; the counts of 1 let a
    // single tap enable the validate button.
    KPanelHeaderText = "Are you an adult?";
    KDesiredInputText = "Answer the following question: ";
    KDesiredInputSequenceLength = 1;
    KNumberOfTapsPerInput = 1;
    ParentLockPopup::Start();
}

void MultiplicationParentLockPopup::SetupOptionButtons() {
    GenerateAnswers();
    GenerateOptionButtons(_availableOptions);
}

void MultiplicationParentLockPopup::GenerateAnswers() {
    for (int i = 1; i <= 10; ++i) {
        std::string text = std::to_string(i * TimesTable);
        // The product doubles as the option's ID, which IsUserInputValid compares with Answer.
        _availableOptions.emplace_back(i * TimesTable, text, text);
    }
    VantreStandardClasses::ListExtensionMethods::Shuffle(_availableOptions, world().random());
}

void MultiplicationParentLockPopup::ShowNewDesiredInput() {
    const float r = world().random().Value();
    const int a = world().random().Range(1, 10);
    // The coin toss only swaps the factors: for a table of 6 and a = 4 the text is 6 x 4 or 4 x 6,
    // and Answer is 24 both ways.
    const std::string question = r >= 0.5f ? fmt::format("{0} x {1}", TimesTable, a) : fmt::format("{0} x {1}", a, TimesTable);
    if (desiredInputTextObject) desiredInputTextObject->SetText(Shown(question));
    Answer = TimesTable * a;
}

// With Answer 24, tapping 24 then 18 passes, while 18 then 24 fails.
bool MultiplicationParentLockPopup::IsUserInputValid() {
    return !_userInputSequence.empty() && _userInputSequence.front() == Answer;
}

}  // namespace VantrePopupManager
