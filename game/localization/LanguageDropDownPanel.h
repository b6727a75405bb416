#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/localization/LanguageData.h"
#include "game/localization/LanguageDropDownButton.h"

// The language chooser: one flag button per language, the current one in a holder of its own and
// the others in the list that drops down. The open state is the bool "Drop" of the Animator on
// the panel's own object. Buttons are built once, at start; later choices only move them.
class LanguageDropDownPanel : public engine::Component {
public:
    // The animator parameter that opens (true) and closes (false) the list.
    static constexpr int Drop = engine::Animator::StringToHash("Drop");
    // The dropping part's object name that MakeDropController animates by default.
    static constexpr const char* kDropdownContentsName = "DropdownContents";

    std::vector<engine::Ref<LanguageData>> AllLanguages;
    std::vector<std::string> AvailableLanguages;
    // "Drop" as read at the last toggle (so false after a tap that opened the list), false after
    // closing.
    bool DisplayOptions = false;
    std::string CurrentLanguage;
    engine::Prefab<LanguageDropDownButton> LanguageDropdownButtonTemplate;
    engine::Ref<engine::GameObject> ActiveLanguageButtonHolder;
    engine::Ref<engine::GameObject> LanguageButtonOptionsHolder;
    engine::Ref<engine::GameObject> DropdownContentsParent;

    // Every button's OnClick: the current language toggles the list, another one becomes current
    // (through LocalizationManager) and closes it.
    void SetLanguage(std::string language);

    // A state machine for the panel's Animator: "Drop" unfolds the child at `contentsPath` (scale
    // on the y axis from 0 to 1, and the alpha of a CanvasGroup on it) and folds it away again.
    // It starts closed. The child's pivot decides where it unfolds from (top centre: downward).
    static std::shared_ptr<const engine::AnimatorController> MakeDropController(
        std::string contentsPath = kDropdownContentsName);

protected:
    void Start() override;

private:
    void EnableAllLanguages();
    void GenerateAvailableLanguageButtons();
    void ReorderButtons();
    void SetDropdownSize();
    void ToggleDisplayOptions();
    void Close();

    bool ReadDrop() const;
    void WriteDrop(bool open);

    // Stands in for the parameter when the panel has no animator.
    bool dropWithoutAnimator_ = false;
};
