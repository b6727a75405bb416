/*
 * Builds a drop-down of language buttons and carries a tap through to the localization manager.
 * Start copies the languages and the current one from the manager, then makes one button per
 * distinct name; each button's OnClick leads to SetLanguage, which either toggles the list or
 * switches language, moves the buttons between the two holders and closes. Whether the list is
 * open lives in the animator's bool, or in a plain member when there is no animator.
 * MakeDropController builds the animation that bool drives.
 */
#include "game/localization/LanguageDropDownPanel.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "game/localization/LocalizationManager.h"

void LanguageDropDownPanel::Start() {
    if (auto manager = LocalizationManager::Instance()) {
        AllLanguages = manager->Languages;
        CurrentLanguage = manager->CurrentLanguage;
    }
    // Sorts buttons that already sit under the panel; the generated ones are sorted again once
    // they exist.
    ReorderButtons();
    EnableAllLanguages();
}

void LanguageDropDownPanel::EnableAllLanguages() {
    AvailableLanguages.clear();
    std::vector<engine::Ref<LanguageData>> distinct;
    // Keeps the first of each repeated reference, in the original order. A null entry can pass
    // here and is dropped when the names are gathered.
    for (const auto& language : AllLanguages)
        if (std::find(distinct.begin(), distinct.end(), language) == distinct.end()) distinct.push_back(language);
    AllLanguages = std::move(distinct);
    for (const auto& language : AllLanguages)
        if (language) AvailableLanguages.push_back(language->GetLanguageName());
    GenerateAvailableLanguageButtons();
}

void LanguageDropDownPanel::GenerateAvailableLanguageButtons() {
    std::vector<std::string> given;
    for (const std::string& name : AvailableLanguages) {
        auto found = std::find_if(AllLanguages.begin(), AllLanguages.end(), [&name](const engine::Ref<LanguageData>& l) {
            return l && l->GetLanguageName() == name;
        });
        if (found == AllLanguages.end()) continue;
        // Two different language objects can share a name. The name is the identity, so the first
        // one gets the button and the second is skipped.
        if (std::find(given.begin(), given.end(), name) != given.end()) continue;
        given.push_back(name);
        LanguageDropDownButton* button =
            LanguageDropdownButtonTemplate.Instantiate(world(), LanguageButtonOptionsHolder.Get());
        if (!button) continue;
        // The button holds a Ref and not a bare pointer, so a tap after the panel is gone does
        // nothing.
        button->OnClick = [self = engine::Ref<LanguageDropDownPanel>(this)](std::string language) {
            if (self) self->SetLanguage(std::move(language));
        };
        // Gives the button its Language, which ReorderButtons compares below; sorted before this,
        // the current language's button would land among the options.
        button->Init(*found);
    }
    ReorderButtons();
    SetDropdownSize();
}

void LanguageDropDownPanel::ReorderButtons() {
    for (LanguageDropDownButton* button : gameObject().GetComponentsInChildren<LanguageDropDownButton>()) {
        // The current language's button goes to the active holder and the rest to the options, so
        // after a switch the old one moves back by the same rule. A holder that is not set leaves
        // its buttons where they are.
        engine::GameObject* holder =
            (button->Language == CurrentLanguage ? ActiveLanguageButtonHolder : LanguageButtonOptionsHolder).Get();
        if (holder && button->gameObject().parent() != holder) button->gameObject().SetParent(holder);
    }
}

void LanguageDropDownPanel::SetDropdownSize() {
    if (!DropdownContentsParent) return;
    // Three enabled elements with a minimum of 80 and one unset give 240 + 0, and the fixed 20
    // makes 260.
    float sum = 0.0f;
    for (auto* element : DropdownContentsParent->GetComponentsInChildren<engine::LayoutElement>())
        // An unset minimum (-1) asks for nothing rather than taking a unit away.
        if (element->enabled()) sum += std::max(0.0f, element->minHeight());
    if (auto rt = DropdownContentsParent->GetComponent<engine::RectTransform>()) rt->SetSizeWithCurrentAnchors(1, sum + 20.0f);
}

void LanguageDropDownPanel::SetLanguage(std::string language) {
    // Tapping the language already in use changes nothing in the manager; it opens or folds the
    // list.
    if (language == CurrentLanguage) {
        ToggleDisplayOptions();
        return;
    }
    // Set before ReorderButtons, which sorts by it. The parameter is the panel's own copy, so it
    // stays valid whatever happens to the button that sent it.
    CurrentLanguage = language;
    if (auto manager = LocalizationManager::Instance()) manager->SetLanguage(language);
    ReorderButtons();
    Close();
}

void LanguageDropDownPanel::ToggleDisplayOptions() {
    DisplayOptions = ReadDrop();
    WriteDrop(!DisplayOptions);
}

void LanguageDropDownPanel::Close() {
    DisplayOptions = false;
    WriteDrop(false);
}

// WriteDrop chooses between animator and member by the same test, so the two must change together
// or a toggle would read a state that was never written.
bool LanguageDropDownPanel::ReadDrop() const {
    if (auto animator = gameObject().GetComponent<engine::Animator>()) return animator->GetBool(Drop);
    return dropWithoutAnimator_;
}

void LanguageDropDownPanel::WriteDrop(bool open) {
    if (auto animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool(Drop, open);
    else dropWithoutAnimator_ = open;
}

std::shared_ptr<const engine::AnimatorController> LanguageDropDownPanel::MakeDropController(std::string contentsPath) {
    using engine::Ease;
    using engine::Keyframe;
    using engine::Vector2;
    // Only the second component changes, so the contents keep their width and fold in height.
    const Vector2 folded{1.0f, 0.0f};
    const Vector2 unfolded{1.0f, 1.0f};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddBool("Drop");
    // Closed and Open each hold a single key at time 0, a constant pose equal to the end of the
    // move that leads there, so nothing jumps on arrival.
    controller->AddState("Closed")
        .Track(contentsPath, engine::tweens::Scale2(), std::vector<Keyframe<Vector2>>{{0.0f, folded}})
        .Track(contentsPath, engine::tweens::Alpha(), std::vector<Keyframe<float>>{{0.0f, 0.0f}});
    // BackOut runs a little past full size before settling, while the alpha rises without
    // overshoot.
    controller->AddState("Opening", 0.2f)
        .Track(contentsPath, engine::tweens::Scale2(), folded, unfolded, Ease::BackOut)
        .Track(contentsPath, engine::tweens::Alpha(), 0.0f, 1.0f, Ease::Out);
    controller->AddState("Open")
        .Track(contentsPath, engine::tweens::Scale2(), std::vector<Keyframe<Vector2>>{{0.0f, unfolded}})
        .Track(contentsPath, engine::tweens::Alpha(), std::vector<Keyframe<float>>{{0.0f, 1.0f}});
    controller->AddState("Closing", 0.15f)
        .Track(contentsPath, engine::tweens::Scale2(), unfolded, folded, Ease::In)
        .Track(contentsPath, engine::tweens::Alpha(), 1.0f, 0.0f, Ease::In);
    // The bool can turn the list around in the middle of a move, Opening to Closing and back,
    // without waiting for it to finish. Only the AtEnd transitions reach the resting states, so a
    // list opened and folded again within 0.2 s never passes through Open.
    controller->AddTransition("Closed", "Opening").WhenBool("Drop", true);
    controller->AddTransition("Opening", "Closing").WhenBool("Drop", false);
    controller->AddTransition("Opening", "Open").AtEnd();
    controller->AddTransition("Open", "Closing").WhenBool("Drop", false);
    controller->AddTransition("Closing", "Opening").WhenBool("Drop", true);
    controller->AddTransition("Closing", "Closed").AtEnd();
    return controller;
}
