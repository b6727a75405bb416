#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/popups/BaseSlide.h"
#include "game/popups/PopUp.h"
#include "game/popups/PopUpEvents.h"

namespace VantrePopupManager {

// A popup that shows one of its slides at a time, with Back and Forward between them, Exit on
// the first slide and Confirm on the last. Forward can be pressed only while the active slide's
// forward condition holds. A concrete popup derives from it to give Confirm a meaning.
//
// Opened through PopUpManager like any popup; then its owner calls Init once and Open:
//   auto* popup = PopUpManager::Instance()->Open(slidesTemplate);
//   popup->Init();
//   popup->Open();
class MultiSlidePopup : public PopUp {
public:
    // Set by the template: Back and Forward are required, Exit and Confirm optional.
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> ForwardButton;
    engine::Ref<engine::Button> ExitButton;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Label> HeaderTitle;
    std::vector<engine::Ref<BaseSlide>> Slides;
    // Raised with the new index each time the index is set, also when it stays the same.
    IntEvent ActiveSlideChanged;
    // The lowest slide index the popup uses.
    int firstSlideInt = 0;

    // Clamped to firstSlideInt .. the last slide.
    int ActiveScreenInt() const;
    void SetActiveScreenInt(int value);

    // Wires the buttons and configures the active slide; once, before the first Open.
    virtual void Init();
    // Shows the first slide.
    virtual void Open();
    void Back();
    void Forward();
    // Closes the slide on show and opens the one at `index` (clamped), as Back and Forward do.
    void ShowSlide(int index);
    // Closes the popup through the manager.
    virtual void OnClose();
    virtual void OnConfirm() {}
    // Releases every slide.
    void Clean() override;

    void CloseAllSlides();
    void ConfigureActiveSlide();

protected:
    void OnDestroy() override;

private:
    int Clamp(int value) const;
    void Step(int by);
    void ConfigButtonsAfterSlide();
    void ConfigureHeaderText();
    void OnForwardConditionChanged(bool forwardConditionMet);
    BaseSlide* ActiveSlide() const;

    int activeScreenInt = 0;
};

}  // namespace VantrePopupManager
